#include "vehicle/rotateWheel.h"

#include "platform/core/Reflection.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/WheelSpin.h"

void rotateWheel::Describe(eng::Schema<rotateWheel>&) {}
// Registered once a scene places it: SR_REGISTER_COMPONENT(rotateWheel)

void rotateWheel::Update() {
    auto* wheel = gameObject().GetComponent<eng::WheelCollider>();
    if (!wheel) return;
    transform().Rotate(eng::Vector3(1, 0, 0), WheelSpinDegrees(wheel->Rpm(), eng::Time::DeltaTime()));
}
