/*
 * Exposes the on-screen pedals' press and release operations by name, and offers this component to
 * DrivingInput only while it is enabled.
 */
#include "platform/packages/vehicle/PedalControls.h"
#include "platform/core/Reflection.h"

#include "platform/core/GameObject.h"
#include "platform/packages/vehicle/DrivingInput.h"

namespace eng {

void PedalControls::Describe(Schema<PedalControls>& s) {
    s.Field("pedalDirection", &PedalControls::pedalDirection)
        .Operation("ThrottleDown", &PedalControls::ThrottleDown)
        .Operation("ThrottleUp", &PedalControls::ThrottleUp)
        .Operation("BrakeDown", &PedalControls::BrakeDown)
        .Operation("BrakeUp", &PedalControls::BrakeUp)
        .Operation("LeftDown", &PedalControls::LeftDown)
        .Operation("LeftUp", &PedalControls::LeftUp)
        .Operation("RightDown", &PedalControls::RightDown)
        .Operation("RightUp", &PedalControls::RightUp)
        .Operation("SetWheelAngle", &PedalControls::SetWheelAngle);
}

void PedalControls::OnEnable() {
    gameObject().GetEngine().Get<DrivingInput>().Register(this);
}

// Clears the held state before unregistering, so re-enabling starts with no pedal down and the
// wheel centred. pedalDirection is left alone, so the chosen gear survives being hidden.
void PedalControls::OnDisable() {
    throttle_ = brake_ = left_ = right_ = false;
    wheelAngle_ = 0;
    gameObject().GetEngine().Get<DrivingInput>().Unregister(this);
}

SR_REGISTER_COMPONENT(PedalControls)

}  // namespace eng
