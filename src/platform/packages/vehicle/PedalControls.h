#pragma once
// The on-screen pedals and steering: interface buttons call its operations as they are pressed
// and released, the on-screen steering wheel sends its angle. The level controller sets
// pedalDirection from its gear button. Letting go of everything when hidden keeps a pedal that
// never saw its release from staying down.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class PedalControls : public Behaviour {
  public:
    static void Describe(Schema<PedalControls>& s);

    int pedalDirection = 1;  // +1 forward gear, -1 reverse: the throttle pedal drives that way

    void ThrottleDown() { throttle_ = true; }
    void ThrottleUp() { throttle_ = false; }
    void BrakeDown() { brake_ = true; }
    void BrakeUp() { brake_ = false; }
    void LeftDown() { left_ = true; }
    void LeftUp() { left_ = false; }
    void RightDown() { right_ = true; }
    void RightUp() { right_ = false; }
    // Degrees from the on-screen steering wheel; positive turns right.
    void SetWheelAngle(float degrees) { wheelAngle_ = degrees; }

    bool Throttle() const { return throttle_; }
    bool Brake() const { return brake_; }
    bool Left() const { return left_; }
    bool Right() const { return right_; }
    float WheelAngle() const { return wheelAngle_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool throttle_ = false, brake_ = false, left_ = false, right_ = false;
    float wheelAngle_ = 0;
};

}  // namespace eng
