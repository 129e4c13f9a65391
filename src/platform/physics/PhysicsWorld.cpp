#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ExactRay.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/physics/WheelSet.h"

namespace eng {

using bt::FromBt;
using bt::ToBt;

namespace {

const PhysicsHandle* HandleOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsHandle*>(o->getUserPointer()) : nullptr;
}

bool PoseEqual(const Vector3& a, const Quaternion& qa, const Vector3& b, const Quaternion& qb) {
    return a == b && qa == qb;
}

// World pose of a collider's shape: its object, moved by its centre and the shape's own offset.
void ColliderPose(const Collider& c, const Vector3& centre, const Vector3& offset, Vector3& p,
                  Quaternion& q) {
    const Transform& t = c.transform();
    q = t.Rotation();
    p = t.TransformPoint(centre) + q * offset;
}

float Sqrt01(float v) {
    return std::sqrt(std::max(0.f, v));
}

// Degrees between two rotations, exact for tiny angles (an acos of the dot product is not).
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    const Quaternion d = glm::conjugate(a) * b;
    const float s = std::min(1.f, glm::length(Vector3(d.x, d.y, d.z)));
    return 2.f * std::asin(s) * math::kRad2Deg;
}

}  // namespace

struct PhysicsWorld::BulletParts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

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

// ---- Registration ------------------------------------------------------------------------------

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

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.state_) return;
    c.state_ = std::make_unique<ColliderState>();
    c.state_->pending = false;
    if (colliders_.empty()) colliders_.push_back(nullptr);  // id 0 means none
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
        if (c->state_->object) {
            world_->removeCollisionObject(c->state_->object.get());
            standalone_.erase(std::remove(standalone_.begin(), standalone_.end(), c), standalone_.end());
            c->state_->object.reset();
        }
        c->state_->body = nullptr;
        c->state_->childIndex = -1;
        MarkPending(*c);
    }
    if (s.body) {
        RemoveBodyFromWorld(rb);
        bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &rb), bodies_.end());
    }
    rb.velocity_ = rb.angularVelocity_ = Vector3(0);
    rb.state_.reset();
}

void PhysicsWorld::BodyChanged(Rigidbody& rb) {
    if (!rb.state_) return;
    rb.state_->rebuild = true;
    dirty_ = true;
}

void PhysicsWorld::Flush() {
    if (!dirty_ || stepping_) return;
    dirty_ = false;
    for (size_t i = 0; i < pendingBodies_.size(); ++i) {
        Rigidbody* rb = pendingBodies_[i].Get();
        if (rb && rb->state_ && !rb->state_->body) CreateBody(*rb);
    }
    pendingBodies_.clear();
    for (size_t i = 0; i < pendingColliders_.size(); ++i) {
        Collider* c = pendingColliders_[i].Get();
        if (!c || !c->state_ || !c->state_->pending) continue;
        c->state_->pending = false;
        Resolve(*c);
    }
    pendingColliders_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->state_->rebuild) RebuildBody(*bodies_[i]);
}

void PhysicsWorld::CreateBody(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    s.empty = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, s.empty.get(), btVector3(1, 1, 1));
    s.body = std::make_unique<btRigidBody>(info);
    s.handle.body = &rb;
    s.handle.layer = rb.gameObject().Layer();
    s.body->setUserPointer(&s.handle);
    s.wheels = std::make_unique<WheelSet>(*this, rb);
    s.rebuild = true;
    bodies_.push_back(&rb);
    // Colliders below may belong to this body now rather than to none or to one further up.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
        if (c->state_) MarkPending(*c);
    if (rb.velocity_ != Vector3(0)) s.body->setLinearVelocity(ToBt(rb.velocity_));
    if (rb.angularVelocity_ != Vector3(0)) s.body->setAngularVelocity(ToBt(rb.angularVelocity_));
}

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->Parent())
        for (auto& comp : t->gameObject().Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->state_ && rb->state_->body)
                return rb;
    return nullptr;
}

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
    s.shape = c.BuildShape(scale, false);
    if (!s.shape) return;
    s.object = std::make_unique<btCollisionObject>();
    s.object->setCollisionShape(s.shape.get());
    s.handle = PhysicsHandle{body, &c, c.gameObject().Layer(), c.isTrigger_};
    s.object->setUserPointer(&s.handle);
    // Bullet multiplies the two sides' values: square roots give their geometric mean.
    s.object->setFriction(Sqrt01(c.friction_));
    s.object->setRestitution(Sqrt01(c.bounciness_));
    if (c.isTrigger_) {
        s.object->setCollisionFlags(s.object->getCollisionFlags() |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Awake, so that it still notices bodies that have gone to sleep inside it.
        s.object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        s.object->forceActivationState(ISLAND_SLEEPING);
    }
    Vector3 p;
    Quaternion q;
    ColliderPose(c, c.center_, c.ShapeOffset(scale), p, q);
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
    if (!rb.useGravity_) s.body->setGravity(btVector3(0, 0, 0));
    s.inWorld = true;
}

void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    BodyState& s = *rb.state_;
    s.rebuild = false;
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
        cs.shape = c->BuildShape(scale, !kinematic);
        if (!cs.shape) {
            cs.childIndex = -1;
            continue;
        }
        Vector3 p;
        Quaternion q;
        ColliderPose(*c, c->center_, c->ShapeOffset(scale), p, q);
        Item it{c, inv * (p - bodyPos), glm::normalize(inv * q)};
        cs.relPosition = inv * (c->transform().Position() - bodyPos);
        cs.relRotation = glm::normalize(inv * c->transform().Rotation());
        float v = std::max(c->Volume(scale), 1e-6f);
        weighted += it.pos * v;
        volume += v;
        friction += c->friction_;
        bounce += c->bounciness_;
        items.push_back(it);
    }
    if (rb.automaticCenterOfMass_)
        s.com = volume > 0 ? weighted / volume : Vector3(0);
    else
        s.com = rb.centerOfMass_ * t.LossyScale();

    btCollisionShape* shape = s.empty.get();
    s.compound.reset();
    const bool direct = items.size() == 1 && glm::length(items[0].pos - s.com) < 1e-5f &&
                        AngleBetween(items[0].rot, Quaternion(1, 0, 0, 0)) < 1e-3f;
    if (direct) {
        shape = items[0].c->state_->shape.get();
        items[0].c->state_->childIndex = 0;
    } else if (!items.empty()) {
        s.compound = std::make_unique<btCompoundShape>(true, int(items.size()));
        for (size_t i = 0; i < items.size(); ++i) {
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
    for (int i = 0; i < 3; ++i)
        if (!(inertia[i] > 1e-6f * rb.mass_)) inertia[i] = fallback;

    int flags = b.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) {
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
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
            const float v = std::sqrt(2.f * rb.sleepThreshold_);
            b.setSleepingThresholds(v, v);
        }
        b.setDeactivationTime(0);
    }
    b.setDamping(1.f - std::exp(-rb.drag_), 1.f - std::exp(-rb.angularDrag_));
    const int c = rb.constraints_;
    b.setLinearFactor(btVector3(c & kFreezePositionX ? 0.f : 1.f, c & kFreezePositionY ? 0.f : 1.f,
                                c & kFreezePositionZ ? 0.f : 1.f));
    b.setAngularFactor(btVector3(c & kFreezeRotationX ? 0.f : 1.f, c & kFreezeRotationY ? 0.f : 1.f,
                                 c & kFreezeRotationZ ? 0.f : 1.f));
    if (rb.useGravity_)
        b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const float n = float(std::max<size_t>(1, items.size()));
    b.setFriction(Sqrt01(items.empty() ? 0.6f : friction / n));
    b.setRestitution(Sqrt01(items.empty() ? 0.f : bounce / n));
    if (rb.continuousCollision_ && !items.empty()) {
        btVector3 centre;
        btScalar radius;
        shape->getBoundingSphere(centre, radius);
        b.setCcdMotionThreshold(0.5f * radius);
        b.setCcdSweptSphereRadius(0.4f * radius);
    } else {
        b.setCcdMotionThreshold(0);
    }

    const btTransform frame = ToBt(bodyPos + bodyRot * s.com, bodyRot);
    b.setWorldTransform(frame);
    b.setInterpolationWorldTransform(frame);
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
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), involves), pairs_.end());
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const PhysicsHandle* h = HandleOf(object);
    if (!h) return nullptr;
    if (h->collider) return h->collider;
    if (!h->body || !h->body->state_) return nullptr;
    const BodyState& s = *h->body->state_;
    if (s.children.empty()) return nullptr;
    if (!s.compound) return s.children[0];
    if (childIndex >= 0 && size_t(childIndex) < s.children.size()) return s.children[size_t(childIndex)];
    return s.children[0];
}

// ---- The step ----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    Flush();
    SyncIn();
    stepping_ = true;
    world_->stepSimulation(dt, 0, dt);
    stepping_ = false;
    aabbsStale_ = true;
    SyncOut();
    GatherPairs();
    Dispatch();
    Stepped.Raise(dt);
}

void PhysicsWorld::SyncIn() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody& rb = *bodies_[i];
        BodyState& s = *rb.state_;
        btRigidBody& b = *s.body;
        const Transform& t = rb.transform();
        if (rb.gameObject().Layer() != s.handle.layer) {
            s.handle.layer = rb.gameObject().Layer();
            world_->refreshBroadphaseProxy(&b);
        }
        s.handle.listeners = false;
        for (Collider* c : s.children) s.handle.listeners = HasListeners(*c) || s.handle.listeners;
        // A collider on a child object that moved against the body reshapes it.
        if (s.compound)
            for (Collider* c : s.children) {
                if (&c->gameObject() == &rb.gameObject()) continue;
                const Quaternion inv = glm::inverse(t.Rotation());
                Vector3 rp = inv * (c->transform().Position() - t.Position());
                Quaternion rr = glm::normalize(inv * c->transform().Rotation());
                if (glm::length(rp - c->state_->relPosition) > 1e-5f ||
                    AngleBetween(rr, c->state_->relRotation) > 1e-3f) {
                    RebuildBody(rb);
                    break;
                }
            }
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        if (!PoseEqual(p, q, s.lastPosition, s.lastRotation)) {
            // Moved by hand: teleport, keeping a dynamic body's velocity.
            const btTransform frame = ToBt(p + q * s.com, q);
            b.setWorldTransform(frame);
            b.setInterpolationWorldTransform(frame);
            if (!rb.isKinematic_) b.activate();
            world_->updateSingleAabb(&b);
            s.lastPosition = p;
            s.lastRotation = q;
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
            for (WheelCollider* w : s.wheels->Wheels()) {
                const Transform& wt = w->transform();
                w->mountLocal_ = FromBt(inv * ToBt(wt.TransformPoint(w->Center())));
                w->basisLocal_ = FromBt(invRot * ToBt(wt.Rotation()));
                w->poseKnown_ = true;
            }
        }
    }
    for (size_t i = 0; i < standalone_.size(); ++i) {
        Collider& c = *standalone_[i];
        ColliderState& s = *c.state_;
        if (c.gameObject().Layer() != s.handle.layer) {
            s.handle.layer = c.gameObject().Layer();
            world_->refreshBroadphaseProxy(s.object.get());
        }
        s.handle.listeners = HasListeners(c);
        const Transform& t = c.transform();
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

bool PhysicsWorld::HasListeners(Collider& c) {
    // Worked out again only when the objects' component lists change size: a behaviour added
    // later starts hearing messages from the next step.
    ColliderState& s = *c.state_;
    GameObject& own = c.gameObject();
    GameObject* bodyObject = s.body ? &s.body->gameObject() : nullptr;
    const size_t count = own.Components().size() + (bodyObject ? bodyObject->Components().size() : 0);
    if (count == s.componentCount) [[likely]]
        return s.listeners;
    s.componentCount = count;
    s.listeners = false;
    for (GameObject* g : {&own, bodyObject}) {
        if (!g) continue;
        for (auto& comp : g->Components())
            if (dynamic_cast<Behaviour*>(comp.get())) s.listeners = true;
    }
    return s.listeners;
}

void PhysicsWorld::GatherPairs() {
    lastPairs_.clear();
    btDispatcher& d = parts_->dispatcher;
    const int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        const PhysicsHandle* ha = HandleOf(m->getBody0());
        const PhysicsHandle* hb = HandleOf(m->getBody1());
        if (!ha || !hb || !(ha->listeners || hb->listeners)) continue;
        const bool trigger = ha->trigger || hb->trigger;
        if (trigger) {
            // Triggers count real overlap, not the contact margin.
            bool overlap = false;
            for (int k = 0; k < np && !overlap; ++k) overlap = m->getContactPoint(k).getDistance() < 0;
            if (!overlap) continue;
        }
        const btManifoldPoint& pt = m->getContactPoint(0);
        Collider* ca = ColliderOf(m->getBody0(), pt.m_index0);
        Collider* cb = ColliderOf(m->getBody1(), pt.m_index1);
        if (!ca || !cb || !ca->state_ || !cb->state_) continue;
        if (!ca->state_->listeners && !cb->state_->listeners) continue;  // worked out in SyncIn
        std::uint64_t ia = ca->state_->id, ib = cb->state_->id;
        std::uint64_t key = ia < ib ? (ia << 32 | ib) : (ib << 32 | ia);
        lastPairs_.push_back({key, m, trigger});
    }
    std::sort(lastPairs_.begin(), lastPairs_.end(),
              [](const Pair& a, const Pair& b) { return a.key < b.key; });
    lastPairs_.erase(std::unique(lastPairs_.begin(), lastPairs_.end(),
                                 [](const Pair& a, const Pair& b) { return a.key == b.key; }),
                     lastPairs_.end());

    // Compare with the last step: pairs_ holds it, lastPairs_ holds this step's for now.
    events_.clear();
    collisions_.clear();
    auto colliderAt = [this](std::uint64_t key, bool high) {
        return colliders_[size_t(high ? key >> 32 : key & 0xffffffffu)];
    };
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < lastPairs_.size()) {
        const bool takeOld =
            j == lastPairs_.size() || (i < pairs_.size() && pairs_[i].key < lastPairs_[j].key);
        const bool same = !takeOld && i < pairs_.size() && pairs_[i].key == lastPairs_[j].key;
        if (takeOld) {
            const Pair& p = pairs_[i++];
            if (p.trigger)
                events_.push_back(
                    {EventKind::TriggerExit, colliderAt(p.key, true), colliderAt(p.key, false), -1});
            continue;
        }
        const Pair& p = lastPairs_[j++];
        if (same) {
            ++i;
            if (p.trigger)
                events_.push_back(
                    {EventKind::TriggerStay, colliderAt(p.key, true), colliderAt(p.key, false), -1});
            continue;
        }
        Collider* a = colliderAt(p.key, true);
        Collider* b = colliderAt(p.key, false);
        if (p.trigger) {
            events_.push_back({EventKind::TriggerEnter, a, b, -1});
            continue;
        }
        // Contacts are read now: a handler may take the manifold away.
        Collision col;
        const bool aIsBody0 =
            ColliderOf(p.manifold->getBody0(), p.manifold->getContactPoint(0).m_index0) == a;
        Vector3 va(0), vb(0);
        for (int k = 0; k < p.manifold->getNumContacts(); ++k) {
            const btManifoldPoint& mp = p.manifold->getContactPoint(k);
            ContactPoint cp;
            cp.point = FromBt((mp.getPositionWorldOnA() + mp.getPositionWorldOnB()) * 0.5f);
            cp.normal = FromBt(aIsBody0 ? mp.m_normalWorldOnB : -mp.m_normalWorldOnB);
            cp.separation = mp.getDistance();
            cp.thisCollider = a;
            cp.otherCollider = b;
            col.contacts.push_back(cp);
        }
        auto pointVelocity = [](Collider* c, const Vector3& at) {
            Rigidbody* rb = c->state_->body;
            if (!rb || !rb->state_ || !rb->state_->body) return Vector3(0);
            const BodyState& s = *rb->state_;
            btVector3 rel = ToBt(at) - s.body->getCenterOfMassPosition();
            if (rb->isKinematic_) return FromBt(s.body->getVelocityInLocalPoint(rel));
            return FromBt(s.preLinear + s.preAngular.cross(rel));
        };
        if (!col.contacts.empty()) {
            va = pointVelocity(a, col.contacts[0].point);
            vb = pointVelocity(b, col.contacts[0].point);
        }
        col.collider = b;
        col.rigidbody = b->state_->body;
        col.relativeVelocity = va - vb;
        collisions_.push_back(std::move(col));
        events_.push_back({EventKind::CollisionEnter, a, b, int(collisions_.size() - 1)});
    }
    std::swap(pairs_, lastPairs_);
}

void PhysicsWorld::Dispatch() {
    for (size_t e = 0; e < events_.size(); ++e) {
        Collider* a = events_[e].a.Get();
        Collider* b = events_[e].b.Get();
        if (!a || !b || !a->state_ || !b->state_) continue;  // left the world meanwhile
        const EventKind kind = events_[e].kind;
        if (kind == EventKind::CollisionEnter) {
            Collision& forA = collisions_[size_t(events_[e].collision)];
            Send(kind, *a, *b, &forA);
            if (!a->state_ || !b->state_) continue;
            Collision forB = forA;
            forB.collider = a;
            forB.rigidbody = a->state_->body;
            forB.relativeVelocity = -forA.relativeVelocity;
            for (ContactPoint& cp : forB.contacts) {
                cp.normal = -cp.normal;
                std::swap(cp.thisCollider, cp.otherCollider);
            }
            Send(kind, *b, *a, &forB);
        } else {
            Send(kind, *a, *b, nullptr);
            if (a->state_ && b->state_) Send(kind, *b, *a, nullptr);
        }
    }
    events_.clear();
}

void PhysicsWorld::Send(EventKind kind, Collider& self, Collider& other, Collision* collision) {
    // Receivers are gathered first: a handler may add or remove components.
    std::vector<Ref<Component>> local;
    std::vector<Ref<Component>>& list = sending_ ? local : receivers_;
    ++sending_;
    list.clear();
    GameObject& own = self.gameObject();
    for (auto& c : own.Components()) list.emplace_back(c.get());
    if (Rigidbody* rb = self.state_->body; rb && &rb->gameObject() != &own)
        for (auto& c : rb->gameObject().Components()) list.emplace_back(c.get());
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].Get();
        if (!c) continue;
        if (!self.state_ || !other.state_) break;  // a side left the world: the rest is moot
        if (!c->gameObject().ActiveInHierarchy()) continue;
        switch (kind) {
            case EventKind::TriggerEnter:
                c->OnTriggerEnter(other);
                break;
            case EventKind::TriggerStay:
                c->OnTriggerStay(other);
                break;
            case EventKind::TriggerExit:
                c->OnTriggerExit(other);
                break;
            case EventKind::CollisionEnter:
                c->OnCollisionEnter(*collision);
                break;
        }
    }
    --sending_;
}

// ---- Queries -----------------------------------------------------------------------------------

void PhysicsWorld::UpdateAabbsForQuery() {
    Flush();
    if (!aabbsStale_) return;
    // Bullet moves bodies after it has placed their bounds; queries want the bounds they moved to.
    world_->updateAabbs();
    aabbsStale_ = false;
}

namespace {

struct QueryFilter {
    std::uint32_t mask;
    bool triggers;
    bool Accepts(const btBroadphaseProxy* proxy) const {
        const PhysicsHandle* h = HandleOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!h) return false;
        if (h->trigger && !triggers) return false;
        return (mask >> std::uint32_t(h->layer & 31)) & 1u;
    }
};

int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    // For a compound, Bullet reports the child as the "triangle" of part -1.
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    QueryFilter filter;
    int child = -1;
    ClosestRay(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact, not approximate
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        child = ChildIndexOf(r.m_localShapeInfo);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
    QueryFilter filter;
    btAlignedObjectArray<int> children;
    AllRays(const btVector3& from, const btVector3& to, QueryFilter f)
        : AllHitsRayResultCallback(from, to), filter(f) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        children.push_back(ChildIndexOf(r.m_localShapeInfo));
        return AllHitsRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    QueryFilter filter;
    int child = -1;
    ClosestSweep(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        child = ChildIndexOf(r.m_localShapeInfo);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

struct Overlaps : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<std::pair<const btCollisionObject*, int>> hits;
    Overlaps(QueryFilter f, const btCollisionObject* p) : filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0) return 0;
        if (w0->getCollisionObject() == probe)
            hits.emplace_back(w1->getCollisionObject(), i1);
        else
            hits.emplace_back(w0->getCollisionObject(), i0);
        return 0;
    }
};

constexpr float kMaxQueryDistance = 1e5f;

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    const float len = glm::length(direction);
    if (!(len > 1e-9f) || !(maxDistance > 0)) return false;
    UpdateAabbsForQuery();
    const float dist = std::min(maxDistance, kMaxQueryDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * dist);
    ClosestRay cb(from, to, {layerMask, QueryHitsTriggers(triggers)});
    ExactRay::Test(*world_, from, to, cb);
    if (!cb.hasHit()) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * dist;
    hit.collider = ColliderOf(cb.m_collisionObject, cb.child);
    return hit.collider != nullptr;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    if (!(len > 1e-9f) || !(maxDistance > 0)) return out;
    UpdateAabbsForQuery();
    const float dist = std::min(maxDistance, kMaxQueryDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * dist);
    AllRays cb(from, to, {layerMask, QueryHitsTriggers(triggers)});
    ExactRay::Test(*world_, from, to, cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        RaycastHit h;
        h.point = FromBt(cb.m_hitPointWorld[i]);
        h.normal = glm::normalize(FromBt(cb.m_hitNormalWorld[i]));
        h.distance = cb.m_hitFractions[i] * dist;
        h.collider = ColliderOf(cb.m_collisionObjects[i], cb.children[i]);
        if (h.collider) out.push_back(h);
    }
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    const float len = glm::length(direction);
    if (!(len > 1e-9f) || !(maxDistance > 0) || !(radius > 0)) return false;
    UpdateAabbsForQuery();
    const float dist = std::min(maxDistance, kMaxQueryDistance);
    const Vector3 dir = direction / len;
    btSphereShape sphere(radius);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
    ClosestSweep cb(from, to, {layerMask, QueryHitsTriggers(triggers)});
    btTransform a, b;
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(from);
    b.setOrigin(to);
    world_->convexSweepTest(&sphere, a, b, cb, 0.f);
    if (!cb.hasHit()) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * dist;
    hit.collider = ColliderOf(cb.m_hitCollisionObject, cb.child);
    return hit.collider != nullptr;
}

static std::vector<Collider*> Collect(PhysicsWorld& w, btCollisionWorld& world, btCollisionShape& shape,
                                      const btTransform& pose, std::uint32_t mask, bool triggers) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    Overlaps cb({mask, triggers}, &probe);
    world.contactTest(&probe, cb);
    std::vector<Collider*> out;
    for (auto& [obj, index] : cb.hits)
        if (Collider* c = w.ColliderOf(obj, index); c && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   std::uint32_t layerMask, QueryTriggers triggers) {
    if (!(radius > 0)) return {};
    UpdateAabbsForQuery();
    btSphereShape sphere(radius);
    return Collect(*this, *world_, sphere, ToBt(center, Quaternion(1, 0, 0, 0)), layerMask,
                   QueryHitsTriggers(triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
    UpdateAabbsForQuery();
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
    box.setMargin(0);
    return Collect(*this, *world_, box, ToBt(center, rotation), layerMask, QueryHitsTriggers(triggers));
}

}  // namespace eng
