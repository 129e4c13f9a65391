/*
 * Holds a body's settings and carries them, with forces and velocities, to the Bullet body that
 * the physics world keeps in state_. The property setters store a value and call Changed, which
 * tells the world only while state_ exists. Calls that read or act on the live body go through
 * EnsureBody first, which flushes the world when the body is missing or due for a rebuild. Without
 * a body, velocities wait in velocity_ and angularVelocity_, while torques and forces at a point
 * are dropped.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

using bt::FromBt;
using bt::ToBt;

Rigidbody::Rigidbody() = default;

// Leaves out state_ and the two pending velocities, so a copy starts outside the world and at
// rest. The list is written by hand: a new setting missing here would silently fall back to its
// default in copies.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_),
      automaticCenterOfMass_(o.automaticCenterOfMass_),
      centerOfMass_(o.centerOfMass_),
      constraints_(o.constraints_),
      sleepThreshold_(o.sleepThreshold_),
      continuousCollision_(o.continuousCollision_) {}

Rigidbody::~Rigidbody() {
    // TryGet with a null test, where the other calls use Get, lets a body be destroyed when the
    // engine has no physics world.
    if (state_)
        if (auto* w = gameObject().GetEngine().TryGet<PhysicsWorld>()) w->RemoveBody(*this);
}

void Rigidbody::Describe(Schema<Rigidbody>& s) {
    // By hand: the stored keys are the private members' names without their underscore.
    s.Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("automaticCenterOfMass", &Rigidbody::automaticCenterOfMass_)
        .Field("centerOfMass", &Rigidbody::centerOfMass_)
        .Field("constraints", &Rigidbody::constraints_)
        .Field("sleepThreshold", &Rigidbody::sleepThreshold_)
        .Field("continuousCollision", &Rigidbody::continuousCollision_);
    SR_OPERATIONS(s, Rigidbody, SetIsKinematic, WakeUp);
}

void Rigidbody::OnEnable() {
    gameObject().GetEngine().Get<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    gameObject().GetEngine().Get<PhysicsWorld>().RemoveBody(*this);
}

bool Rigidbody::InWorld() const {
    return state_ != nullptr;
}

void Rigidbody::Changed() {
    // Without state_ there is nothing to rebuild, so a setter called before the body enters the
    // world just leaves its value in the field.
    if (state_) gameObject().GetEngine().Get<PhysicsWorld>().BodyChanged(*this);
}

// Const for the sake of the getters, yet it may flush the world's pending work. The body is tested
// again after the flush, so read state_->body only after this has returned true.
bool Rigidbody::EnsureBody() const {
    if (!state_) return false;
    if (!state_->body || state_->rebuild) gameObject().GetEngine().Get<PhysicsWorld>().Flush();
    return state_ && state_->body;
}

void Rigidbody::SetMass(float kg) {
    // The floor keeps f / mass_ in AddForce finite: a mass of 0 or -5 is stored as 0.000001 kg.
    mass_ = std::max(kg, 1e-6f);
    Changed();
}

void Rigidbody::SetDrag(float d) {
    drag_ = std::max(d, 0.f);
    Changed();
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.f);
    Changed();
}

void Rigidbody::SetUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    Changed();
}

void Rigidbody::SetIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    if (on && state_ && state_->body) {
        // Stops dead now, not at the next step.
        state_->body->setLinearVelocity(btVector3(0, 0, 0));
        state_->body->setAngularVelocity(btVector3(0, 0, 0));
        state_->body->clearForces();
    }
    // Cleared when switching either way, so a velocity stored before the body existed does not
    // come back after the switch.
    velocity_ = angularVelocity_ = Vector3(0);
    Changed();
}

void Rigidbody::SetConstraints(int c) {
    // Drops bits that name no axis: 131 (128 + 2 + 1) is stored as 2, kFreezePositionX.
    constraints_ = c & kFreezeAll;
    Changed();
}

void Rigidbody::SetSleepThreshold(float e) {
    sleepThreshold_ = std::max(e, 0.f);
    Changed();
}

Vector3 Rigidbody::CenterOfMass() const {
    // A manual centre is returned without flushing the world. An automatic one is known only once
    // the body exists; until then the stored value stands in.
    if (!automaticCenterOfMass_ || !EnsureBody()) return centerOfMass_;
    Vector3 s = transform().LossyScale();
    Vector3 c = state_->com;
    // The body's centre includes the object's scale, so it is divided out to get local units: 1 m
    // at scale 2 gives 0.5. An axis scaled to zero gives 0 instead of a division by zero.
    return {s.x != 0 ? c.x / s.x : 0.f, s.y != 0 ? c.y / s.y : 0.f, s.z != 0 ? c.z / s.z : 0.f};
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    automaticCenterOfMass_ = false;
    centerOfMass_ = local;
    Changed();
}

void Rigidbody::ResetCenterOfMass() {
    // Only the flag changes; centerOfMass_ keeps the last manual value.
    automaticCenterOfMass_ = true;
    Changed();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (EnsureBody()) return FromBt(state_->body->getCenterOfMassPosition());
    return transform().TransformPoint(centerOfMass_);
}

Vector3 Rigidbody::Velocity() const {
    if (EnsureBody()) return FromBt(state_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // This test comes before the kinematic one, so a velocity set early is stored whatever the
    // kind of body.
    if (!EnsureBody()) {
        velocity_ = v;
        return;
    }
    if (isKinematic_) return;
    // The linear factor multiplies each axis, so an axis with factor 0 gets no velocity: (3, 4, 0)
    // with factor (1, 0, 1) becomes (3, 0, 0).
    state_->body->setLinearVelocity(ToBt(v) * state_->body->getLinearFactor());
    // Setting a velocity does not wake a Bullet body, and a sleeping one would not move.
    state_->body->activate();
}

Vector3 Rigidbody::AngularVelocity() const {
    if (EnsureBody()) return FromBt(state_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!EnsureBody()) {
        angularVelocity_ = w;
        return;
    }
    if (isKinematic_) return;
    state_->body->setAngularVelocity(ToBt(w) * state_->body->getAngularFactor());
    state_->body->activate();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& p) const {
    if (!EnsureBody()) return velocity_;
    const btRigidBody& b = *state_->body;
    // Despite its name the Bullet call takes an offset from the centre of mass along world axes,
    // and returns v + w x r. Turning at (0, 2, 0) rad/s, a point 1 m along +X adds (0, 0, -2) m/s.
    return FromBt(b.getVelocityInLocalPoint(ToBt(p) - b.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (!EnsureBody()) {
        // Only the two modes that act at once can be kept as a velocity: an impulse of 10 on 5 kg
        // adds 2 m/s. Force and Acceleration need a step to act over and are dropped.
        if (mode == ForceMode::Impulse) velocity_ += f / mass_;
        if (mode == ForceMode::VelocityChange) velocity_ += f;
        return;
    }
    if (isKinematic_) return;
    btRigidBody& b = *state_->body;
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(ToBt(f));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying by it first cancels out: 3 m/s^2 on 2 kg
            // is applied as 6 N. VelocityChange below does the same with an impulse.
            b.applyCentralForce(ToBt(f * mass_));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(ToBt(f));
            break;
        case ForceMode::VelocityChange:
            b.applyCentralImpulse(ToBt(f * mass_));
            break;
    }
    b.activate();
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) {
    // Rotates only, so the object's scale does not change the strength of the force.
    AddForce(transform().Rotation() * f, mode);
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    // Unlike AddForce, nothing is stored for later when there is no body.
    if (!EnsureBody() || isKinematic_) return;
    btRigidBody& b = *state_->body;
    const float dt = Time::FixedDeltaTime();
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(ToBt(t));
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(ToBt(t));
            break;
        // Angular acceleration and velocity change skip the inertia, as their names say.
        case ForceMode::Acceleration:
            // One call adds one fixed step's worth, at once: 10 rad/s^2 with a step of 0.02 s adds
            // 0.2 rad/s. The angular factor keeps frozen axes still.
            b.setAngularVelocity(b.getAngularVelocity() + ToBt(t * dt) * b.getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + ToBt(t) * b.getAngularFactor());
            break;
    }
    b.activate();
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    if (!EnsureBody() || isKinematic_) return;
    btRigidBody& b = *state_->body;
    // Measured from the centre of mass, not the object's origin, because the torque is rel x f; a
    // force whose line passes through that centre causes no spin.
    btVector3 rel = ToBt(p) - b.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(ToBt(f), rel);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass makes the linear part independent of it; the spin still
            // depends on the body's inertia.
            b.applyForce(ToBt(f * mass_), rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(ToBt(f), rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(ToBt(f * mass_), rel);
            break;
    }
    b.activate();
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!state_) {
        transform().SetPosition(p);
        return;
    }
    // The first move fills in the other half of the target from the transform. Once a target is
    // pending that half is left alone, so MovePosition and MoveRotation combine in either order.
    if (!state_->moveTarget) state_->moveRotation = transform().Rotation();
    state_->moveTarget = true;
    state_->movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!state_) {
        transform().SetRotation(q);
        return;
    }
    // Mirrors MovePosition: the present position is taken only if no target is pending, or it
    // would overwrite one set just before.
    if (!state_->moveTarget) state_->movePosition = transform().Position();
    state_->moveTarget = true;
    state_->moveRotation = glm::normalize(q);
}

bool Rigidbody::IsSleeping() const {
    if (!EnsureBody() || isKinematic_) return false;
    return !state_->body->isActive();
}

void Rigidbody::WakeUp() {
    if (EnsureBody() && !isKinematic_) state_->body->activate(true);
}

void Rigidbody::Sleep() {
    if (!EnsureBody() || isKinematic_) return;
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
    // A threshold of 0 means the body may not sleep, so then it is stopped but stays active.
    if (sleepThreshold_ > 0) state_->body->setActivationState(ISLAND_SLEEPING);
}

SR_REGISTER_COMPONENT(Rigidbody)

}  // namespace eng
