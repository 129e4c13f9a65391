/*
 * Update turns the object by the angle WheelSpinDegrees gives for the collider's rpm: 60 rpm over
 * 0.02 s is 7.2 degrees.
 */
#include "vehicle/rotateWheel.h"

#include "platform/core/Reflection.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/WheelSpin.h"

void rotateWheel::Describe(eng::Schema<rotateWheel>&) {}
SR_REGISTER_COMPONENT(rotateWheel)

void rotateWheel::Update() {
    auto* body = gameObject().GetComponent<eng::WheelCollider>();
    if (!body) return;
    transform().Rotate(eng::Vector3(1, 0, 0), WheelSpinDegrees(body->Rpm(), eng::Time::DeltaTime()));
}
