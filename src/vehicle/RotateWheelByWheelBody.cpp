/*
 * Each frame takes the rpm of the WheelCollider on this object and turns the separate mesh object
 * about x by the degrees that make up this frame. Without the collider or the mesh it does
 * nothing.
 */
#include "vehicle/RotateWheelByWheelBody.h"

#include "core/Describe.h"
#include "platform/core/Reflection.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/WheelSpin.h"

void RotateWheelByWheelBody::Describe(eng::Schema<RotateWheelByWheelBody>& s) {
    SR_FIELDS(s, RotateWheelByWheelBody, wheel);
}
SR_REGISTER_COMPONENT(RotateWheelByWheelBody)

void RotateWheelByWheelBody::Update() {
    auto* body = gameObject().GetComponent<eng::WheelCollider>();
    if (!body || !wheel) return;
    wheel->transform().Rotate(eng::Vector3(1, 0, 0), WheelSpinDegrees(body->Rpm(), eng::Time::DeltaTime()));
}
