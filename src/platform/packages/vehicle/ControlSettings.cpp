/*
 * Hands the component to the engine's DrivingInput while it is enabled, and exposes its two
 * steering switches to reflection.
 */
#include "platform/packages/vehicle/ControlSettings.h"
#include "platform/core/Reflection.h"

#include "platform/core/GameObject.h"
#include "platform/packages/vehicle/DrivingInput.h"

namespace eng {

void ControlSettings::Describe(Schema<ControlSettings>& s) {
    SR_FIELDS(s, ControlSettings, steeringWheelMode, tiltSteering);
}

void ControlSettings::OnEnable() {
    gameObject().GetEngine().Get<DrivingInput>().Register(this);
}

void ControlSettings::OnDisable() {
    // OnEnable passed a raw pointer to this component; withdraw the same one here.
    gameObject().GetEngine().Get<DrivingInput>().Unregister(this);
}

SR_REGISTER_COMPONENT(ControlSettings)

}  // namespace eng
