/*
 * Makes the on-screen pedals known to the engine's DrivingInput while enabled, and withdraws them
 * on disable with their pressed state cleared.
 */
#include "platform/packages/vehicle/PedalControls.h"
#include "platform/core/Reflection.h"

#include "platform/core/GameObject.h"
#include "platform/packages/vehicle/DrivingInput.h"

namespace eng {

void PedalControls::Describe(Schema<PedalControls>& s) {
    SR_FIELDS(s, PedalControls, pedalDirection);
    SR_OPERATIONS(s, PedalControls, ThrottleDown, ThrottleUp, BrakeDown, BrakeUp, LeftDown, LeftUp, RightDown,
                  RightUp, SetWheelAngle);
}

void PedalControls::OnEnable() {
    gameObject().GetEngine().Get<DrivingInput>().Register(this);
}

void PedalControls::OnDisable() {
    // pedalDirection is left as it is, so the chosen gear survives hiding the pedals.
    throttle_ = brake_ = left_ = right_ = false;
    wheelAngle_ = 0;
    gameObject().GetEngine().Get<DrivingInput>().Unregister(this);
}

SR_REGISTER_COMPONENT(PedalControls)

}  // namespace eng
