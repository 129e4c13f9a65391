// Colliders and bodies joining, changing and leaving the Bullet world.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorldParts.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace eng {

using bt::FromBt;
using bt::ToBt;
using namespace physics_detail;

// Queues the collider for the next Flush. One that leaves and rejoins before then has a fresh
// state and can be queued twice; Flush clears the flag at the first entry and skips the second.
void PhysicsWorld::MarkPending(Collider& c) {
    dirty_ = true;
    if (c.state_->pending && !pendingColliders_.empty()) {
        // Already queued (the flag is cleared when the queue is worked through).
        for (auto& r : pendingColliders_)
            if (r.Get() == &c) return;
    }
    c.state_->pending = true;
    pendingColliders_.emplace_back(&c);
}

// Only hands out an id and queues the collider; its shape and place in the world are made in
// Flush, when the bodies above it are known. Adding it twice does nothing.
void PhysicsWorld::AddCollider(Collider& c) {
    if (c.state_) return;
    c.state_ = std::make_unique<ColliderState>();
    c.state_->pending = false;
    if (colliders_.empty()) colliders_.push_back(nullptr);  // id 0 means none
    // Freed ids are used again, latest first: after 3 and then 5 are freed, the next collider gets
    // 5. Ids therefore stay small, but a reused id must not inherit its former owner's pairs.
    if (!freeIds_.empty()) {
        c.state_->id = freeIds_.back();
        freeIds_.pop_back();
        colliders_[c.state_->id] = &c;
    } else {
        c.state_->id = std::uint32_t(colliders_.size());
        colliders_.push_back(&c);
    }
    ++colliderCount_;
    MarkPending(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.state_) return;
    // Detach and PurgePairs both need the state and its id, so the state goes last. The purged
    // pairs end without an exit message.
    Detach(c);
    PurgePairs(c.state_->id);
    colliders_[c.state_->id] = nullptr;
    freeIds_.push_back(c.state_->id);
    --colliderCount_;
    c.state_.reset();
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    if (c.state_) MarkPending(c);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.state_) return;
    rb.state_ = std::make_unique<BodyState>();
    pendingBodies_.emplace_back(&rb);
    dirty_ = true;
}

// Takes a body out and queues its colliders to find a new home. They are released by hand here
// because Detach would rebuild this body once for each child.
void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (!rb.state_) return;
    BodyState& s = *rb.state_;
    // Its colliders are loose now: static, or part of a body further up, from the next flush.
    std::vector<Collider*> loose = s.children;
    loose.insert(loose.end(), s.triggers.begin(), s.triggers.end());
    if (s.wheels)
        for (WheelCollider* w : s.wheels->Wheels()) loose.push_back(w);
    for (Collider* c : loose) {
        if (!c->state_) continue;
        // Of these colliders only the triggers have an object of their own. Bullet keeps a bare
        // pointer to it, so it must leave the world before it is freed.
        if (c->state_->object) {
            world_->removeCollisionObject(c->state_->object.get());
            standalone_.erase(std::remove(standalone_.begin(), standalone_.end(), c), standalone_.end());
            c->state_->object.reset();
        }
        // Cleared now, because the Detach in the next flush would otherwise follow this pointer to
        // a body that has left.
        c->state_->body = nullptr;
        c->state_->childIndex = -1;
        MarkPending(*c);
    }
    // There is no Bullet body yet if the component leaves before its first flush.
    if (s.body) {
        RemoveBodyFromWorld(rb);
        bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
    }
    // CreateBody hands these velocities to the new Bullet body, so zero makes a body that rejoins
    // start at rest.
    rb.velocity_ = rb.angularVelocity_ = Vector3(0);
    rb.state_.reset();
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (!rb.state_) return;
    rb.state_->rebuild = true;
    dirty_ = true;
}

// Works through the queued changes in a fixed order: bodies first, so that FindBody can see them,
// then colliders, which fill the bodies' child lists, then one rebuild for each marked body. A new
// body with three solid colliders thus costs one CreateBody, three Resolve calls and one
// RebuildBody. During a step nothing is touched; dirty_ stays set and the work waits for a later
// call.
void PhysicsWorld::Flush() {
    if (!dirty_ || stepping_) return;
    dirty_ = false;
    recheck_ = true;
    for (size_t i = 0; i < pendingBodies_.size(); ++i) {
        Rigidbody* rb = pendingBodies_[i].Get();
        if (rb && rb->state_ && !rb->state_->body) CreateBody(*rb);
    }
    pendingBodies_.clear();
    for (size_t i = 0; i < pendingColliders_.size(); ++i) {
        Collider* c = pendingColliders_[i].Get();
        if (!c || !c->state_ || !c->state_->pending) continue;
        // Cleared before Resolve, so that a change marked while it runs can queue the collider
        // again.
        c->state_->pending = false;
        Resolve(*c);
    }
    pendingColliders_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->state_->rebuild) RebuildBody(*bodies_[i]);
}

// Makes a Bullet body with an empty shape and does not add it to the world yet. The rebuild flag
// makes the same flush give it its real shape, mass and pose.
void PhysicsWorld::CreateBody(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    s.empty = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, s.empty.get(), btVector3(1, 1, 1));
    s.body = std::make_unique<btRigidBody>(info);
    s.handle.body = &rb;
    s.handle.layer = rb.gameObject().Layer();
    // Bullet keeps only the address, which stays valid because the state sits on the heap for as
    // long as the body does.
    s.body->setUserPointer(&s.handle);
    s.wheels = std::make_unique<WheelSet>(*this, rb);
    s.rebuild = true;
    bodies_.push_back(&rb);
    // Colliders below may belong to this body now rather than to none or to one further up.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
        if (c->state_) MarkPending(*c);
    // Velocities set before the Bullet body existed are carried over here; a kinematic body loses
    // them again in RebuildBody.
    if (rb.velocity_ != Vector3(0)) s.body->setLinearVelocity(ToBt(rb.velocity_));
    if (rb.angularVelocity_ != Vector3(0)) s.body->setAngularVelocity(ToBt(rb.angularVelocity_));
}

// Climbs from the collider's own object, so the nearest body wins. One whose Bullet body is not
// made yet is passed over, which is why Flush creates bodies before it resolves colliders.
Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->Parent())
        for (auto& comp : t->gameObject().Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->state_ && rb->state_->body)
                return rb;
    return nullptr;
}

// Undoes whichever attachment the collider has: wheel, object of its own or child of a body. With
// none of them it just clears the fields, so Resolve can call it on a new collider.
void PhysicsWorld::Detach(Collider& c) {
    ColliderState& s = *c.state_;
    Rigidbody* body = s.body;
    if (c.IsWheel()) {
        if (body && body->state_ && body->state_->wheels)
            body->state_->wheels->Remove(static_cast<WheelCollider&>(c));
    } else if (s.object) {
        world_->removeCollisionObject(s.object.get());
        standalone_.erase(std::remove(standalone_.begin(), standalone_.end(), &c), standalone_.end());
        if (body && body->state_) {
            auto& tr = body->state_->triggers;
            tr.erase(std::remove(tr.begin(), tr.end(), &c), tr.end());
        }
        s.object.reset();
    } else if (body && body->state_) {
        // The collider must be off the list before the rebuild, or RebuildBody would build it
        // straight back in.
        auto& ch = body->state_->children;
        ch.erase(std::remove(ch.begin(), ch.end(), &c), ch.end());
        // The compound points at this collider's shape, which is about to go.
        RebuildBody(*body);
    }
    s.shape.reset();
    s.body = nullptr;
    s.childIndex = -1;
}

void PhysicsWorld::Resolve(Collider& c) {
    Rigidbody* target = FindBody(c);
    Detach(c);
    ColliderState& s = *c.state_;
    // The collider is itself a component, so the real count is at least 1 and never matches this
    // 0.
    s.componentCount = 0;  // work out listeners again
    if (c.IsWheel()) {
        if (target) {
            target->state_->wheels->Add(static_cast<WheelCollider&>(c));
            s.body = target;
        } else {
            Log::Warning("WheelCollider on '" + c.gameObject().Name() +
                         "' has no Rigidbody above it; it does nothing");
        }
        return;
    }
    // Bullet switches contact response off for a whole object, not for one child shape, so a
    // trigger stays separate even under a body. A solid child is only listed here; RebuildBody
    // makes its shape together with its siblings'.
    if (c.isTrigger_ || !target) {
        AttachStandalone(c, target);
    } else {
        target->state_->children.push_back(&c);
        s.body = target;
        target->state_->rebuild = true;
    }
}

void PhysicsWorld::AttachStandalone(Collider& c, Rigidbody* body) {
    ColliderState& s = *c.state_;
    const Vector3 scale = c.transform().LossyScale();
    // Passing false allows triangle meshes, as this object is not part of a dynamic body.
    s.shape = c.BuildShape(scale, false);
    // Without a shape the collider keeps its id but stays out of the Bullet world until it is
    // queued again.
    if (!s.shape) return;
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.handle = PhysicsHandle{body, &c, c.gameObject().Layer(), c.isTrigger_};
    s.object->setUserPointer(&s.handle);
    // Bullet multiplies the two sides' values: square roots give their geometric mean.
    s.object->setFriction(Sqrt01(c.friction_));
    // Bounciness 0.64 against 0.25 gives 0.8 x 0.5 = 0.4.
    s.object->setRestitution(Sqrt01(c.bounciness_));
    if (c.isTrigger_) {
        s.object->setCollisionFlags(s.object->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Awake, so that it still notices bodies that have gone to sleep inside it.
        s.object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Bullet skips pairs in which both sides are inactive, so a body asleep on this collider
        // costs no contact work.
        s.object->forceActivationState(ISLAND_SLEEPING);
    }
    Vector3 p;
    Quaternion q;
    ColliderPose(c, c.center_, c.ShapeOffset(scale), p, q);
    // The pose must be set before the object is added, since the broadphase takes its first bounds
    // from it.
    s.object->setWorldTransform(ToBt(p, q));
    s.lastPosition = c.transform().Position();
    s.lastRotation = c.transform().Rotation();
    world_->addCollisionObject(s.object.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
    standalone_.push_back(&c);
    s.body = body;
    if (body) body->state_->triggers.push_back(&c);
}

void PhysicsWorld::RemoveBodyFromWorld(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    if (s.inWorld) world_->removeRigidBody(s.body.get());
    s.inWorld = false;
}

void PhysicsWorld::AddBodyToWorld(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    // Explicit group and mask: our filter decides, not Bullet's static/kinematic defaults.
    world_->addRigidBody(s.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // RebuildBody's flag only stops the world from setting gravity; a value from before would
    // stay, so it is also cleared here.
    if (!rb.useGravity_) s.body->setGravity(btVector3(0, 0, 0));
    s.inWorld = true;
}

// Builds shapes, mass and settings anew from the components, keeping the same btRigidBody and,
// unless it is kinematic, its velocities. The body is out of the world meanwhile, because Bullet
// files it by its flags when it is added and may hold contacts against the old shapes.
void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    s.rebuild = false;
    ++rebuilds_;
    RemoveBodyFromWorld(rb);
    btRigidBody& b = *s.body;
    const bool kinematic = rb.isKinematic_;

    const Transform& t = rb.transform();
    const Vector3 bodyPos = t.Position();
    const Quaternion bodyRot = t.Rotation();
    const Quaternion inv = glm::inverse(bodyRot);

    // Child shapes and their poses in the body object's frame.
    struct Item {
        Collider* c;
        Vector3 pos;
        Quaternion rot;
    };
    std::vector<Item> items;
    Vector3 weighted(0);
    float volume = 0, friction = 0, bounce = 0;
    for (Collider* c : s.children) {
        ColliderState& cs = *c->state_;
        const Vector3 scale = c->transform().LossyScale();
        // This frees the child's old shape while the body still points at it, which is allowed
        // only because the body is out of the world.
        cs.shape = c->BuildShape(scale, !kinematic);
        if (!cs.shape) {
            cs.childIndex = -1;
            continue;
        }
        Vector3 p;
        Quaternion q;
        ColliderPose(*c, c->center_, c->ShapeOffset(scale), p, q);
        Item it{c, inv * (p - bodyPos), glm::normalize(inv * q)};
        cs.poseClock = Transform::ChangeClock();
        // The lower limit keeps the sum above zero, so the division below works even for a
        // collider that reports no volume.
        float v = std::max(c->Volume(scale), 1e-6f);
        weighted += it.pos * v;
        volume += v;
        friction += c->friction_;
        bounce += c->bounciness_;
        items.push_back(it);
    }
    // The automatic centre treats all colliders as equally dense: volume 3 at x = 0 and volume 1
    // at x = 4 put it at x = 1. It is kept in the body's rotated frame with the scale already
    // applied.
    if (rb.automaticCenterOfMass_)
        s.com = volume > 0 ? weighted / volume : Vector3(0);
    else
        s.com = rb.centerOfMass_ * t.LossyScale();

    btCollisionShape* shape = s.empty.get();
    s.compound.reset();
    // A single child that sits on the centre of mass, unrotated, needs no compound. A bare box
    // also keeps its box type this way, so ExactRay can test it exactly.
    const bool direct = items.size() == 1 && glm::length(items[0].pos - s.com) < 1e-5f &&
                        AngleBetween(items[0].rot, Quaternion(1, 0, 0, 0)) < 1e-3f;
    if (direct) {
        shape = items[0].c->state_->shape.get();
        items[0].c->state_->childIndex = 0;
    } else if (!items.empty()) {
        s.compound = std::make_unique<btCompoundShape>(true, int(items.size()));
        for (size_t i = 0; i < items.size(); ++i) {
            // Bullet takes an object's origin as its centre of mass, so the children shift by -com
            // and the frame set below shifts the other way.
            s.compound->addChildShape(ToBt(items[i].pos - s.com, items[i].rot),
                                      items[i].c->state_->shape.get());
            items[i].c->state_->childIndex = int(i);
        }
        shape = s.compound.get();
    }
    // Children without a shape drop out of the list, keeping list index == compound index.
    s.children.clear();
    for (const Item& it : items) s.children.push_back(it.c);
    b.setCollisionShape(shape);

    btVector3 inertia(0, 0, 0);
    if (!items.empty()) shape->calculateLocalInertia(rb.mass_, inertia);
    // Flat or missing shapes give no inertia: stand in a half-metre ball's.
    const float fallback = 0.1f * rb.mass_;
    // The negated test also catches NaN. A 10 kg body falls back to 1, which is 0.4 x 10 x 0.5
    // squared, the inertia of a solid ball.
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] > 1e-6f * rb.mass_)) inertia[i] = fallback;

    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) {
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass means immovable to Bullet: contacts push others away but not this body.
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setCollisionFlags(flags);
        b.setMassProps(rb.mass_, inertia);
        if (rb.sleepThreshold_ <= 0) {
            b.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            b.forceActivationState(ACTIVE_TAG);
            // The threshold is kinetic energy per kilogram: 0.005 gives the square root of 0.01, a
            // speed of 0.1. The same figure limits the turning speed in radians per second.
            const float v = std::sqrt(2.f * rb.sleepThreshold_);
            b.setSleepingThresholds(v, v);
        }
        b.setDeactivationTime(0);
    }
    // Bullet multiplies the speed by (1 - damping) to the power of the time step, so this form
    // makes the decay exp(-drag x time). A drag of 1 leaves about 37 % of the speed after one
    // second.
    b.setDamping(1.f - std::exp(-rb.drag_), 1.f - std::exp(-rb.angularDrag_));
    const int c = rb.constraints_;
    // A factor of 0 stops motion along a world axis, not one of the body's own.
    b.setLinearFactor(btVector3(c & kFreezePositionX ? 0.f : 1.f, c & kFreezePositionY ? 0.f : 1.f,
                                c & kFreezePositionZ ? 0.f : 1.f));
    b.setAngularFactor(btVector3(c & kFreezeRotationX ? 0.f : 1.f, c & kFreezeRotationY ? 0.f : 1.f,
                                 c & kFreezeRotationZ ? 0.f : 1.f));
    if (rb.useGravity_)
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Bullet holds one friction value for the whole object, so the children are averaged: 0.2 and
    // 0.6 give 0.4. The minimum of 1 avoids dividing by zero.
    const float n = float(std::max<size_t>(1, items.size()));
    b.setFriction(Sqrt01(items.empty() ? 0.6f : friction / n));
    b.setRestitution(Sqrt01(items.empty() ? 0.f : bounce / n));
    if (rb.continuousCollision_ && !items.empty()) {
        btVector3 centre;
        btScalar radius;
        shape->getBoundingSphere(centre, radius);
        // Sweeping starts once a step moves the body by more than half its bounding radius. For a
        // radius of 1 m that is 0.5 m, swept with a ball of 0.4 m.
        b.setCcdMotionThreshold(0.5f * radius);
        b.setCcdSweptSphereRadius(0.4f * radius);
    } else {
        b.setCcdMotionThreshold(0);
    }

    const btTransform frame = ToBt(bodyPos + bodyRot * s.com, bodyRot);
    b.setWorldTransform(frame);
    // Bullet derives a kinematic body's velocity from the gap between these two transforms, so a
    // stale one would look like a sudden jump.
    b.setInterpolationWorldTransform(frame);
    // The world inertia depends on the rotation, so this must follow setWorldTransform.
    b.updateInertiaTensor();
    s.lastPosition = bodyPos;
    s.lastRotation = bodyRot;
    s.handle.layer = rb.gameObject().Layer();
    s.kinematicInWorld = kinematic;
    AddBodyToWorld(rb);
}

void PhysicsWorld::PurgePairs(std::uint32_t id) {
    auto involves = [id](const Pair& p) {
        return std::uint32_t(p.key >> 32) == id || std::uint32_t(p.key) == id;
    };
    // remove_if keeps the order of the rest, so pairs_ stays sorted as the comparison in
    // GatherPairs needs.
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), involves), pairs_.end());
}

// Finds the collider behind a Bullet object. A standalone object names it in its handle; a body
// needs the child index, which matches s.children because RebuildBody keeps both lists in step.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const PhysicsHandle* h = HandleOf(object);
    if (!h) return nullptr;
    if (h->collider) return h->collider;
    if (!h->body || !h->body->state_) return nullptr;
    const BodyState& s = *h->body->state_;
    if (s.children.empty()) return nullptr;
    // Without a compound there is a single child, and the index says nothing about it.
    if (!s.compound) return s.children[0];
    if (childIndex >= 0 && size_t(childIndex) < s.children.size()) return s.children[size_t(childIndex)];
    return s.children[0];
}

}  // namespace eng
