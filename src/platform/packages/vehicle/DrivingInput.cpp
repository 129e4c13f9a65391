/*
 * Merges what the player presses into one DriverInput and remembers which vehicle is being driven.
 * Read() starts from the keyboard and game controller, then lets the on-screen pedals add to them
 * while that component is active. The control settings only decide how on-screen steering is
 * measured. Pedals and settings come and go through Register and Unregister, so Read() tests both
 * for null on every call.
 */
#include "platform/packages/vehicle/DrivingInput.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/packages/vehicle/ControlSettings.h"
#include "platform/packages/vehicle/PedalControls.h"
#include "platform/packages/vehicle/VehicleController.h"

namespace eng {

VehicleController* DrivingInput::Driven() const {
    return driven_.Get();
}
void DrivingInput::SetDriven(VehicleController* v) {
    driven_ = v;
}
void DrivingInput::Register(PedalControls* p) {
    pedals_ = p;
}
void DrivingInput::Unregister(PedalControls* p) {
    // Only the current holder may clear the slot: if B registered after A, a late Unregister from
    // A leaves B in place.
    if (pedals_ == p) pedals_ = nullptr;
}
void DrivingInput::Register(ControlSettings* s) {
    settings_ = s;
}
void DrivingInput::Unregister(ControlSettings* s) {
    if (settings_ == s) settings_ = nullptr;
}
PedalControls* DrivingInput::Pedals() const {
    return pedals_.Get();
}
ControlSettings* DrivingInput::Settings() const {
    return settings_.Get();
}

DriverInput DrivingInput::Read() const {
    DriverInput in;
    // Keyboard and game controller: the brake backs up once stopped, as arcade drivers expect.
    float keyThrottle = Input::GetKey(Key::Up) || Input::GetKey(Key::W) ? 1.f : 0.f;
    float keyBrake = Input::GetKey(Key::Down) || Input::GetKey(Key::S) ? 1.f : 0.f;
    float keySteer = (Input::GetKey(Key::Right) || Input::GetKey(Key::D) ? 1.f : 0.f) -
                     (Input::GetKey(Key::Left) || Input::GetKey(Key::A) ? 1.f : 0.f);
    // A resting stick at 0.05 becomes exactly 0, which the steer == 0 test below relies on to let
    // on-screen steering through.
    auto dead = [](float v) { return std::fabs(v) < 0.1f ? 0.f : v; };
    const float padThrottle = dead(std::clamp(Input::GetAxis(PadAxis::TriggerRight), 0.f, 1.f));
    const float padBrake = dead(std::clamp(Input::GetAxis(PadAxis::TriggerLeft), 0.f, 1.f));
    const float padSteer = dead(std::clamp(Input::GetAxis(PadAxis::LeftX), -1.f, 1.f));
    float throttle = std::max(keyThrottle, padThrottle);
    float brake = std::max(keyBrake, padBrake);
    in.brakeReverses = brake > 0;
    in.steer = std::clamp(keySteer + padSteer, -1.f, 1.f);
    in.handBrake = Input::GetKey(Key::Space) || Input::GetPadButton(PadButton::X);

    if (PedalControls* p = pedals_.Get(); p && p->IsActiveAndEnabled()) {
        const ControlSettings* s = settings_.Get();
        const bool wheelMode = s && s->IsActiveAndEnabled() && s->steeringWheelMode;
        const bool tilt = s && s->IsActiveAndEnabled() && s->tiltSteering;
        if (p->Throttle()) throttle = 1;
        if (p->Brake()) {
            brake = 1;
            in.brakeReverses = in.brakeReverses && keyBrake + padBrake > 0;
        }
        // The gear applies to the merged throttle, so with the pedals active and pedalDirection at
        // -1 the keyboard's throttle drives backwards too. A value of 0 counts as forward.
        in.reverseGear = p->pedalDirection < 0;
        // Keys and stick win over on-screen steering, and tilt wins over the wheel when both
        // settings are on.
        if (in.steer == 0) {
            if (tilt) {
                // Device roll in degrees: gravity leaning into x while the screen faces the player.
                const Vector3 g = Input::Acceleration();
                in.steerByAngle = true;
                // Held upright, gravity (0, -1) gives 0 degrees; leaning to (0.5, -0.87) gives
                // about 30.
                in.steerAngle = std::atan2(g.x, -g.y) * math::kRad2Deg;
            } else if (wheelMode) {
                in.steerByAngle = true;
                in.steerAngle = p->WheelAngle();
            } else {
                in.steer = (p->Right() ? 1.f : 0.f) - (p->Left() ? 1.f : 0.f);
            }
        }
    }
    in.throttle = throttle;
    in.brake = brake;
    return in;
}

}  // namespace eng
