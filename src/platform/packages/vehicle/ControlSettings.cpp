/*
 * Exposes the steering choices to reflection and hands this component to the engine's DrivingInput
 * while it is enabled; OnDisable must undo OnEnable's registration, since DrivingInput is given a
 * bare pointer.
 */
#include "platform/packages/vehicle/ControlSettings.h"
#include "platform/core/Reflection.h"

#include "platform/core/GameObject.h"
#include "platform/packages/vehicle/DrivingInput.h"

namespace eng {

void ControlSettings::Describe(Schema<ControlSettings>& s) {
    s.Field("steeringWheelMode", &ControlSettings::steeringWheelMode)
        .Field("tiltSteering", &ControlSettings::tiltSteering);
}

void ControlSettings::OnEnable() {
    gameObject().GetEngine().Get<DrivingInput>().Register(this);
}

void ControlSettings::OnDisable() {
    gameObject().GetEngine().Get<DrivingInput>().Unregister(this);
}

SR_REGISTER_COMPONENT(ControlSettings)

}  // namespace eng
