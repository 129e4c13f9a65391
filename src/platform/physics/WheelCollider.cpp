/*
 * Holds one wheel's settings and last readings, and turns them into a shaft speed, a ground hit
 * and a pose for the mesh. The simulation itself runs in WheelSet, which reads the settings and
 * writes the private state each step. Construction, copying and enabling all go through
 * ResetState, so a wheel starts airborne and at rest.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"

namespace eng {

void JointSpring::Describe(Schema<JointSpring>& s) {
    SR_FIELDS(s, JointSpring, spring, damper, targetPosition);
}

WheelCollider::WheelCollider() {
    ResetState();
}

WheelCollider::WheelCollider(const WheelCollider& o)
    : Collider(o),
      radius(o.radius),
      mass(o.mass),
      wheelDampingRate(o.wheelDampingRate),
      suspensionDistance(o.suspensionDistance),
      forceAppPointDistance(o.forceAppPointDistance),
      rollingResistance(o.rollingResistance),
      sphereCast(o.sphereCast),
      suspensionSpring(o.suspensionSpring),
      forwardFriction(o.forwardFriction),
      sidewaysFriction(o.sidewaysFriction),
      motorTorque(o.motorTorque),
      brakeTorque(o.brakeTorque),
      steerAngle(o.steerAngle) {
    // Only settings and inputs are copied; spin, contact and tyre impulses start afresh.
    ResetState();
}

void WheelCollider::Describe(Schema<WheelCollider>& s) {
    s.Base<Collider>();
    SR_FIELDS(s, WheelCollider, radius, mass, wheelDampingRate, suspensionDistance, forceAppPointDistance,
              rollingResistance, sphereCast, suspensionSpring, forwardFriction, sidewaysFriction, motorTorque,
              brakeTorque, steerAngle);
}

// No shape is built: ground contact comes from WheelSet's casts.
std::unique_ptr<btCollisionShape> WheelCollider::BuildShape(const Vector3&, bool) const {
    return nullptr;
}

void WheelCollider::ResetState() {
    omega_ = spinAngle_ = slipSpeed_ = compression_ = sprungMass_ = 0;
    springLength_ = std::max(suspensionDistance, 0.f);
    grounded_ = false;
    hit_ = WheelHit{};
    lambdaForward_ = lambdaSide_ = 0;
    // Matching the current inputs keeps WheelSet from reading a brake release or steering change
    // and waking a sleeping body.
    lastBrake_ = brakeTorque;
    lastSteer_ = steerAngle;
    // WheelSet skips the cast while this is false, so the wheel counts as airborne.
    poseKnown_ = false;
}

void WheelCollider::OnEnable() {
    ResetState();
    Collider::OnEnable();
}

float WheelCollider::Rpm() const {
    return omega_ * 60.f / (2.f * math::kPi);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    // Along the body's axes, as the suspension works (see PhysicsWorld's step).
    const Rigidbody* body = attachedRigidbody();
    const Quaternion r = body ? body->transform().Rotation() : t.Rotation();
    position = t.TransformPoint(Center()) - (r * math::kUp) * springLength_;
    // Applied right to left: spin about the axle, then steer, then the body's rotation. Swapping
    // the first two would tilt the steering axis with the spin.
    rotation = r * math::AngleAxis(steerAngle, math::kUp) * math::AngleAxis(spinAngle_, math::kRight);
}

SR_REGISTER_COMPONENT(WheelCollider)

}  // namespace eng
