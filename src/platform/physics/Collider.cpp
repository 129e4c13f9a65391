/*
 * Holds the settings shared by the collision shapes and reports changes to the PhysicsWorld. A
 * non-null state_ means the collider is in a world: OnEnable and OnDisable ask the world to add or
 * remove it, and the setters store a value and then go through ShapeChanged. The small lookups of
 * Collision and RaycastHit are defined here too, and answer null without a collider.
 */
#include "platform/physics/Collider.h"
#include "platform/core/Reflection.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

Collider::Collider() = default;

Collider::Collider(const Collider& o)
    : Component(o),
      isTrigger_(o.isTrigger_),
      center_(o.center_),
      friction_(o.friction_),
      bounciness_(o.bounciness_) {}

// Leaves the world if still in it, so that the world keeps no pointer to a dead collider. TryGet
// allows for the world being gone already.
Collider::~Collider() {
    if (state_)
        if (auto* w = gameObject().GetEngine().TryGet<PhysicsWorld>()) w->RemoveCollider(*this);
}

void Collider::Describe(Schema<Collider>& s) {
    // By hand: the stored keys are the private members' names without their underscore.
    s.Field("isTrigger", &Collider::isTrigger_)
        .Field("center", &Collider::center_)
        .Field("friction", &Collider::friction_)
        .Field("bounciness", &Collider::bounciness_);
}

void Collider::SetIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::SetFriction(float f) {
    friction_ = f < 0 ? 0 : f;
    ShapeChanged();
}

void Collider::SetBounciness(float b) {
    bounciness_ = b < 0 ? 0 : (b > 1 ? 1 : b);
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Outside a world there is no shape to rebuild, so the setters just store their value.
    if (state_) gameObject().GetEngine().Get<PhysicsWorld>().ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!state_) return nullptr;
    // A pending collider may not have its body yet, so the world catches up first. state_ is
    // tested again afterwards because it is read anew after the flush.
    if (state_->pending) gameObject().GetEngine().Get<PhysicsWorld>().Flush();
    return state_ ? state_->body : nullptr;
}

bool Collider::InWorld() const {
    return state_ != nullptr;
}

void Collider::OnEnable() {
    gameObject().GetEngine().Get<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    gameObject().GetEngine().Get<PhysicsWorld>().RemoveCollider(*this);
}

GameObject* Collision::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}
Transform* Collision::transform() const {
    return collider ? &collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

}  // namespace eng
