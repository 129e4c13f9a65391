// The world and its step: settings, layer filtering, and the order of one step.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <chrono>

#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorldParts.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSet.h"

namespace eng {

using bt::FromBt;
using bt::ToBt;
using namespace physics_detail;

struct PhysicsWorld::Filter : btOverlapFilterCallback {
    const PhysicsWorld* owner = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return owner->Admit(static_cast<const btCollisionObject*>(p0->m_clientObject),
                            static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<Filter>()) {
    filter_->owner = this;
    layerMasks_.fill(kAllLayers);
    CreateWorld();
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the engine drops its services; cut any that did not.
    for (Rigidbody* rb : bodies_) RemoveBodyFromWorld(*rb);
    for (Collider* c : standalone_)
        if (c->state_ && c->state_->object) world_->removeCollisionObject(c->state_->object.get());
    parts_.reset();
}

void PhysicsWorld::CreateWorld() {
    parts_ = std::make_unique<BulletParts>();
    world_ = &parts_->world;
    world_->setGravity(ToBt(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    world_->setInternalTickCallback(&PhysicsWorld::PreTick, this, true);
    // Static colliders only get new bounds when they move (SyncIn does that).
    world_->setForceUpdateAllAabbs(false);
}

void PhysicsWorld::DestroyWorld() {
    for (Rigidbody* rb : bodies_) RemoveBodyFromWorld(*rb);
    for (Collider* c : standalone_) world_->removeCollisionObject(c->state_->object.get());
    world_ = nullptr;
    parts_.reset();
}

void PhysicsWorld::SceneUnloaded() {
    // Objects that survive the load keep their bodies; everything else is gone already.
    DestroyWorld();
    CreateWorld();
    for (Collider* c : standalone_) world_->addCollisionObject(c->state_->object.get());
    for (Rigidbody* rb : bodies_) AddBodyToWorld(*rb);
    pairs_.clear();
    lastPairs_.clear();
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (Rigidbody* rb : bodies_)
        if (rb->useGravity_ && !rb->isKinematic_) {
            rb->state_->body->setGravity(ToBt(g));
            rb->state_->body->activate();
        }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return true;
    return (layerMasks_[size_t(a)] >> b) & 1u;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("IgnoreLayerCollision: layers are 0..31, got " + std::to_string(a) + " and " +
                     std::to_string(b));
        return;
    }
    if (ignore) {
        layerMasks_[size_t(a)] &= ~(1u << b);
        layerMasks_[size_t(b)] &= ~(1u << a);
    } else {
        layerMasks_[size_t(a)] |= 1u << b;
        layerMasks_[size_t(b)] |= 1u << a;
    }
    RefreshProxies();
}

void PhysicsWorld::SetIgnoredLayerPairs(const std::vector<std::pair<int, int>>& pairs) {
    std::array<std::uint32_t, 32> masks;
    masks.fill(kAllLayers);
    for (auto [a, b] : pairs) {
        if (a < 0 || a > 31 || b < 0 || b > 31) {
            Log::Warning("physics settings: layers are 0..31, got " + std::to_string(a) + " and " +
                         std::to_string(b));
            continue;
        }
        masks[size_t(a)] &= ~(1u << b);
        masks[size_t(b)] &= ~(1u << a);
    }
    if (masks == layerMasks_) return;
    layerMasks_ = masks;
    RefreshProxies();
}

void PhysicsWorld::RefreshProxies() {
    // Pairs are admitted when they form: filter them again from scratch.
    btCollisionObjectArray& objs = world_->getCollisionObjectArray();
    for (int i = 0; i < objs.size(); ++i) world_->refreshBroadphaseProxy(objs[i]);
}

bool PhysicsWorld::Admit(const btCollisionObject* oa, const btCollisionObject* ob) const {
    const PhysicsHandle* a = HandleOf(oa);
    const PhysicsHandle* b = HandleOf(ob);
    if (!a || !b) return true;
    if (a->body && a->body == b->body) return false;
    if (!LayersCollide(a->layer, b->layer)) return false;
    if (a->trigger || b->trigger) return a->body || b->body;
    auto dynamic = [](const PhysicsHandle* h) {
        return h->body && h->body->state_ && !h->body->state_->kinematicInWorld;
    };
    return dynamic(a) || dynamic(b);
}

void PhysicsWorld::PreTick(btDynamicsWorld* world, float dt) {
    auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
    for (Rigidbody* rb : self->bodies_) {
        WheelSet* ws = rb->state_->wheels.get();
        if (ws && !ws->Empty()) ws->updateAction(world, dt);
    }
}

// ---- The step ----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    Flush();
    SyncIn();
    stepping_ = true;
    const auto start = std::chrono::steady_clock::now();
    world_->stepSimulation(dt, 0, dt);
    bulletStepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    stepping_ = false;
    aabbsStale_ = true;
    SyncOut();
    GatherPairs();
    Dispatch();
    Stepped.Raise(dt);
}

void PhysicsWorld::SyncIn() {
    // Layers and listeners change only with the objects' make-up or the world's own.
    const uint64_t stamp = GameObject::StructureStamp();
    const bool recheck = recheck_ || stamp != structureSeen_;
    recheck_ = false;
    structureSeen_ = stamp;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& rb = *bodies_[i];
        BodyState& s = *rb.state_;
        btRigidBody& b = *s.body;
        const Transform& t = rb.transform();
        if (recheck) {
            if (rb.gameObject().Layer() != s.handle.layer) {
                s.handle.layer = rb.gameObject().Layer();
                world_->refreshBroadphaseProxy(&b);
            }
            s.handle.listeners = false;
            for (Collider* c : s.children) s.handle.listeners = HasListeners(*c) || s.handle.listeners;
        }
        // A collider on a child object that moved against the body reshapes it. Told by the
        // transforms' change stamps: comparing recomputed poses trips on rounding far from the origin.
        if (s.compound)
            for (Collider* c : s.children) {
                if (&c->gameObject() == &rb.gameObject()) continue;
                if (c->transform().ChangedBelow(t, c->state_->poseClock)) {
                    RebuildBody(rb);
                    break;
                }
            }
        if (t.HasChanged()) {
            watched_.push_back(&t);
            const Vector3 p = t.Position();
            const Quaternion q = t.Rotation();
            if (!PoseEqual(p, q, s.lastPosition, s.lastRotation)) {
                // Moved by hand: teleport, keeping a dynamic body's velocity.
                const btTransform frame = ToBt(p + q * s.com, q);
                b.setWorldTransform(frame);
                b.setInterpolationWorldTransform(frame);
                if (!rb.isKinematic_) b.activate();
                // The step's own bounds pass covers awake bodies: only a sleeping one needs them now.
                if (!b.isActive()) world_->updateSingleAabb(&b);
                s.lastPosition = p;
                s.lastRotation = q;
            }
        }
        if (s.moveTarget) {
            s.moveTarget = false;
            const btTransform frame = ToBt(s.movePosition + s.moveRotation * s.com, s.moveRotation);
            b.setWorldTransform(frame);
            if (!rb.isKinematic_) {
                b.setInterpolationWorldTransform(frame);
                b.activate();
            }
            // A kinematic body keeps its old interpolation pose: Bullet turns the difference into
            // the velocity it pushes with. Its transform follows after the step.
            s.lastPosition = Vector3(std::nanf(""));
        }
        s.preLinear = b.getLinearVelocity();
        s.preAngular = b.getAngularVelocity();
        if (s.wheels && !s.wheels->Empty()) {
            const btTransform inv = b.getWorldTransform().inverse();
            const btQuaternion invRot = b.getWorldTransform().getRotation().inverse();
            // The suspension and the rolling direction are the body's axes: a wheel's object may
            // spin (a wheel mesh turned with it) without tilting its suspension off the ground.
            const Quaternion bodyLocal = FromBt(invRot * ToBt(t.Rotation()));
            for (WheelCollider* w : s.wheels->Wheels()) {
                const Transform& wt = w->transform();
                w->mountLocal_ = FromBt(inv * ToBt(wt.TransformPoint(w->Center())));
                w->basisLocal_ = bodyLocal;
                w->poseKnown_ = true;
            }
        }
    }
    for (size_t i = 0; i < standalone_.size(); ++i) {
        Collider& c = *standalone_[i];
        ColliderState& s = *c.state_;
        if (recheck) {
            if (c.gameObject().Layer() != s.handle.layer) {
                s.handle.layer = c.gameObject().Layer();
                world_->refreshBroadphaseProxy(s.object.get());
            }
            s.handle.listeners = HasListeners(c);
        }
        const Transform& t = c.transform();
        if (!t.HasChanged()) continue;  // nothing above it moved since the last step
        watched_.push_back(&t);
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        if (PoseEqual(p, q, s.lastPosition, s.lastRotation)) continue;
        s.lastPosition = p;
        s.lastRotation = q;
        Vector3 sp;
        Quaternion sq;
        ColliderPose(c, c.center_, c.ShapeOffset(t.LossyScale()), sp, sq);
        s.object->setWorldTransform(ToBt(sp, sq));
        world_->updateSingleAabb(s.object.get());
    }
    // Cleared once all are seen: two colliders may share a transform.
    for (const Transform* t : watched_) t->ClearChanged();
    watched_.clear();
}

void PhysicsWorld::SyncOut() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& rb = *bodies_[i];
        BodyState& s = *rb.state_;
        const btRigidBody& b = *s.body;
        const bool moved = rb.isKinematic_ ? std::isnan(s.lastPosition.x)
                                           : (b.isActive() || s.preLinear != btVector3(0, 0, 0) ||
                                              s.preAngular != btVector3(0, 0, 0));
        if (!moved) continue;
        const btTransform& frame = b.getWorldTransform();
        const Quaternion q = FromBt(frame.getRotation());
        const Vector3 p = FromBt(frame.getOrigin()) - q * s.com;
        Transform& t = rb.transform();
        t.SetPositionAndRotation(p, q);
        // Read back: a parent's transform rounds what we wrote.
        s.lastPosition = t.Position();
        s.lastRotation = t.Rotation();
    }
}

}  // namespace eng
