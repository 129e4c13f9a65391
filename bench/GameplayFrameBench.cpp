// One headless frame of the real gameplay scene (every component, physics, traffic, the
// autopilot driving) beside a bare Bullet world of the same bodies, stepped frame by frame in
// turn so that the machine's noise falls on both. The bare world copies each of the engine
// world's collision objects (its shape, pose, mass, velocity and filter) once the level is
// under way, and before each of its steps (untimed) takes over every pose and velocity the game
// moved, as a game written straight on Bullet would move them; every body on wheels rolls on a
// btRaycastVehicle with the same wheels; its trigger boxes meet the ground with the engine's own
// overlap test (TriggerMeshOverlap), as a Bullet game would register it. It has no game and no
// trigger messages, so the ratio is what the whole game costs on top of its physics.
// mesh_pairs counts the pairs the narrow phase works through against the height field and the
// triangle meshes at the end (trigger_mesh_pairs those with a trigger; SR_BENCH_PAIRS=1 lists
// them). SR_BENCH_LEVEL picks the level (default
// the busiest), SR_BENCH_ITER the number of frames, SR_BENCH_BARE_WHEELS=driven puts only the
// driven vehicle on wheels in the bare world.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "AllocationCounter.h"
#include "GameplayStart.h"
#include "app/Autopilot.h"
#include "core/PrefKeys.h"
#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerMeshOverlap.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ScopedPrefs.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBusiestLevel = 8;  // the dearest frame of the ten: the loose logs, the most bodies awake

// The engine rebuilds and frees shapes as the level goes on (a hand-over, a body's colliders
// changing), so the copy owns copies of the simple shapes; meshes and height fields, which live
// as long as the level, are shared.
btCollisionShape* CloneShape(const btCollisionShape* s,
                             std::vector<std::unique_ptr<btCollisionShape>>& keep) {
    btCollisionShape* out = nullptr;
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // The constructor takes the extents with the margin, unscaled (the scaling is set
            // again below): a box made from the inner extents would be a margin too small.
            auto* box = static_cast<const btBoxShape*>(s);
            const btVector3 k = box->getLocalScaling();
            const btVector3 h = box->getHalfExtentsWithMargin();
            out = new btBoxShape(btVector3(k.x() != 0 ? h.x() / k.x() : h.x(),
                                           k.y() != 0 ? h.y() / k.y() : h.y(),
                                           k.z() != 0 ? h.z() / k.z() : h.z()));
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
            out = new btSphereShape(static_cast<const btSphereShape*>(s)->getRadius());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(s);
            out = new btCapsuleShape(c->getRadius(), 2 * c->getHalfHeight());
            break;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCompoundShape*>(s);
            auto* copy = new btCompoundShape();
            for (int i = 0; i < c->getNumChildShapes(); ++i)
                copy->addChildShape(c->getChildTransform(i), CloneShape(c->getChildShape(i), keep));
            out = copy;
            break;
        }
        default:
            return const_cast<btCollisionShape*>(s);
    }
    out->setLocalScaling(s->getLocalScaling());
    out->setMargin(s->getMargin());
    keep.emplace_back(out);
    return out;
}

// The pair rules the game's world keeps, as a Bullet game sets them up with its own filter: a
// body's parts never meet each other, layers that ignore each other never meet, triggers only
// notice bodies, and static or kinematic things never meet each other.
struct Pairs : btOverlapFilterCallback {
    struct Info {
        const void* owner = nullptr;  // the body a part belongs to
        int layer = 0;
        bool trigger = false, dynamic = false;
    };
    std::vector<Info> info;  // by the copy's user index
    std::array<std::array<bool, 32>, 32> layers{};
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const int i = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex();
        const int j = static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex();
        if (i < 0 || j < 0) return true;
        const Info& a = info[size_t(i)];
        const Info& b = info[size_t(j)];
        if (a.owner && a.owner == b.owner) return false;
        if (!layers[size_t(a.layer)][size_t(b.layer)]) return false;
        if (a.trigger || b.trigger) return a.owner || b.owner;
        return a.dynamic || b.dynamic;
    }
};

struct BareCopy {
    Pairs pairRules;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    eng::TriggerMeshOverlap triggerMeshes{dispatcher,
                                          config};  // the engine's test for triggers on the ground
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btMotionState>> states;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    struct Entry {
        btCollisionObject* copy = nullptr;
        uint64_t seen = 0;  // the last Mirror that found the engine's object
    };
    std::unordered_map<const btCollisionObject*, Entry> pairs;  // by the engine's object
    uint64_t round_ = 0;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    struct Vehicle {
        std::unique_ptr<btRaycastVehicle> bullet;
        std::vector<eng::WheelCollider*> wheels;  // the engine's, in the order of Bullet's
    };
    std::vector<Vehicle> vehicles;
    size_t wheelCount = 0;
    std::vector<btCollisionObject*> moved_;

    void Step(float dt, float fixed) {
        for (btCollisionObject* o : moved_) world.updateSingleAabb(o);
        world.stepSimulation(dt, 4, fixed);
    }

    explicit BareCopy(btDiscreteDynamicsWorld& from) {
        world.setGravity(from.getGravity());
        world.getPairCache()->setOverlapFilterCallback(&pairRules);
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b)
                pairRules.layers[size_t(a)][size_t(b)] = !eng::Physics::GetIgnoreLayerCollision(a, b);
        world.setForceUpdateAllAabbs(false);  // as the engine's world: static poses are not refreshed
        const btCollisionObjectArray& all = from.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) Copy(all[i]);
    }

    // A copy of one of the engine's objects: its shape, pose, mass, velocity, filter and pair rule.
    btCollisionObject* Copy(const btCollisionObject* o) {
        const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        const int group = proxy ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
        const int mask = proxy ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
        btCollisionShape* shape = CloneShape(o->getCollisionShape(), shapes);
        Pairs::Info rule;
        if (auto* h = static_cast<const eng::PhysicsHandle*>(o->getUserPointer())) {
            rule.owner = h->body;
            rule.layer = h->layer & 31;
            rule.trigger = h->trigger;
        }
        rule.dynamic = Dynamic(o);
        const int index = int(pairRules.info.size());
        pairRules.info.push_back(rule);
        btCollisionObject* made = nullptr;
        if (const btRigidBody* rb = btRigidBody::upcast(o)) {
            const float mass = rb->getInvMass() > 0 ? 1.f / rb->getInvMass() : 0.f;
            auto state = std::make_unique<btDefaultMotionState>(o->getWorldTransform());
            btRigidBody::btRigidBodyConstructionInfo info(mass, state.get(), shape, btVector3(0, 0, 0));
            if (mass > 0) shape->calculateLocalInertia(mass, info.m_localInertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setUserIndex(index);
            body->setCollisionFlags(o->getCollisionFlags());
            body->setLinearVelocity(rb->getLinearVelocity());
            body->setAngularVelocity(rb->getAngularVelocity());
            body->setDamping(rb->getLinearDamping(), rb->getAngularDamping());
            body->setFriction(rb->getFriction());
            body->forceActivationState(o->getActivationState());
            world.addRigidBody(body.get(), group, mask);
            made = body.get();
            states.push_back(std::move(state));
            objects.push_back(std::move(body));
        } else {
            auto copy = std::make_unique<btCollisionObject>();
            copy->setUserIndex(index);
            copy->setCollisionShape(shape);
            copy->setWorldTransform(o->getWorldTransform());
            copy->setCollisionFlags(o->getCollisionFlags());
            copy->forceActivationState(o->getActivationState());
            world.addCollisionObject(copy.get(), group, mask);
            made = copy.get();
            objects.push_back(std::move(copy));
        }
        pairs[o] = {made, round_};
        return made;
    }

    // As the engine tells it: a part of a body that moves by its own physics, whether the part
    // is the body's own shape or a collider of its own under it.
    static bool Dynamic(const btCollisionObject* o) {
        if (auto* h = static_cast<const eng::PhysicsHandle*>(o->getUserPointer()))
            return h->body && !h->body->IsKinematic();
        const btRigidBody* rb = btRigidBody::upcast(o);
        return rb && rb->getInvMass() > 0 && !rb->isKinematicObject();
    }

    int DynamicBodies() const {
        int n = 0;
        for (const auto& [o, e] : pairs)
            if (const btRigidBody* b = btRigidBody::upcast(e.copy)) n += b->getInvMass() > 0;
        return n;
    }

    ~BareCopy() {
        for (Vehicle& v : vehicles) world.removeAction(v.bullet.get());
        for (auto& [o, e] : pairs) world.removeCollisionObject(e.copy);
    }

    // Every body on wheels (the driven vehicle, a trailer, a parked truck) rolls on Bullet's own
    // raycast vehicle, with the wheels where the engine has them.
    // With drivenOnly, only the body of the driven vehicle does: the engine's casts for the other
    // wheeled bodies then count as the game's, a bound on the game's side.
    void AddVehicles(const std::vector<eng::WheelCollider*>& all, const eng::Rigidbody* driven,
                     bool drivenOnly) {
        std::vector<std::pair<eng::Rigidbody*, std::vector<eng::WheelCollider*>>> byBody;
        for (eng::WheelCollider* w : all) {
            eng::Rigidbody* rb = w->IsActiveAndEnabled() ? w->attachedRigidbody() : nullptr;
            if (!rb || (drivenOnly && rb != driven)) continue;
            auto it = std::find_if(byBody.begin(), byBody.end(), [&](auto& e) { return e.first == rb; });
            if (it == byBody.end()) it = byBody.insert(byBody.end(), {rb, {}});
            it->second.push_back(w);
        }
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        for (auto& [rb, wheels] : byBody) {
            btRigidBody* from = nullptr;
            btRigidBody* chassis = nullptr;
            for (auto& [o, e] : pairs)
                if (auto* h = static_cast<const eng::PhysicsHandle*>(o->getUserPointer());
                    h && h->body == rb && !h->collider) {
                    from = const_cast<btRigidBody*>(btRigidBody::upcast(o));
                    chassis = btRigidBody::upcast(e.copy);
                }
            if (!from || !chassis) continue;
            btRaycastVehicle::btVehicleTuning tuning;
            Vehicle v{std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get()), wheels};
            v.bullet->setCoordinateSystem(0, 1, 2);
            const btTransform toBody = from->getWorldTransform().inverse();
            for (eng::WheelCollider* w : wheels) {
                const eng::Vector3 m = w->transform().TransformPoint(w->Center());
                tuning.m_maxSuspensionTravelCm = 100 * w->suspensionDistance;
                tuning.m_suspensionStiffness = w->suspensionSpring.spring * from->getInvMass();
                const btVector3 at = toBody * btVector3(m.x, m.y, m.z);
                v.bullet->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), w->suspensionDistance,
                                   w->radius, tuning, at.z() > 0);
            }
            world.addAction(v.bullet.get());
            wheelCount += wheels.size();
            vehicles.push_back(std::move(v));
        }
    }

    // Takes over what the game moved since the last step: poses, velocities, the wheels' input.
    // New bounds for what moved are the bare game's own work, so they go with its step.
    void Mirror(const btDiscreteDynamicsWorld& from) {
        moved_.clear();
        ++round_;
        const btCollisionObjectArray& all = from.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            // What joined the engine's world since (a load shown, a trigger switched on) joins
            // this one too; a new object at a freed one's address is told by its shape.
            const btCollisionObject* o = all[i];
            auto found = pairs.find(o);
            if (found != pairs.end() && found->second.copy->getCollisionShape()->getShapeType() !=
                                            o->getCollisionShape()->getShapeType()) {
                world.removeCollisionObject(found->second.copy);
                pairs.erase(found);
                found = pairs.end();
            }
            if (found == pairs.end()) {
                Copy(o);
                continue;
            }
            found->second.seen = round_;
            btCollisionObject* copy = found->second.copy;
            pairRules.info[size_t(copy->getUserIndex())].dynamic =
                Dynamic(o);  // bodies switch to kinematic and back
            // Awake where the engine's is awake: a sleeping copy would skip the solver's work.
            if (copy->getActivationState() != o->getActivationState())
                copy->forceActivationState(o->getActivationState());
            copy->setDeactivationTime(o->getDeactivationTime());
            const btTransform& t = o->getWorldTransform();
            const bool moved = !(t == copy->getWorldTransform());
            if (const btRigidBody* rb = btRigidBody::upcast(o)) {
                auto* b = btRigidBody::upcast(copy);
                if (!b) continue;
                b->setLinearVelocity(rb->getLinearVelocity());
                b->setAngularVelocity(rb->getAngularVelocity());
                if (moved) {
                    if (!b->isActive()) moved_.push_back(b);  // Bullet's step bounds the awake ones
                    b->setWorldTransform(t);
                    b->setInterpolationWorldTransform(o->getInterpolationWorldTransform());
                    if (b->getMotionState()) b->getMotionState()->setWorldTransform(t);
                }
            } else if (moved) {
                copy->setWorldTransform(t);
                moved_.push_back(copy);
            }
        }
        // What left the engine's world leaves this one.
        for (auto it = pairs.begin(); it != pairs.end();)
            if (it->second.seen != round_) {
                if (std::any_of(vehicles.begin(), vehicles.end(), [&](const Vehicle& v) {
                        return v.bullet->getRigidBody() == it->second.copy;
                    })) {
                    ++it;  // a wheeled body's copy stays: its vehicle holds it
                    continue;
                }
                world.removeCollisionObject(it->second.copy);
                it = pairs.erase(it);
            } else {
                ++it;
            }
        for (Vehicle& v : vehicles)
            for (size_t i = 0; i < v.wheels.size(); ++i) {
                const eng::WheelCollider& w = *v.wheels[i];
                v.bullet->setSteeringValue(w.steerAngle * eng::math::kDeg2Rad, int(i));
                v.bullet->applyEngineForce(w.motorTorque / std::max(0.01f, w.radius), int(i));
                v.bullet->setBrake(w.brakeTorque / std::max(0.01f, w.radius), int(i));
            }
    }
};

// The pairs the narrow phase works through against the height field and the triangle meshes (one
// side awake), and how many of them have a trigger; SR_BENCH_PAIRS=1 lists them at the end.
struct MeshPairs {
    int pairs = 0, triggers = 0;
};
MeshPairs CountMeshPairs(btDiscreteDynamicsWorld& world, bool list) {
    auto concave = [](const btCollisionObject* o) { return o->getCollisionShape()->isConcave(); };
    auto describe = [](const btCollisionObject* o) {
        const auto* h = static_cast<const eng::PhysicsHandle*>(o->getUserPointer());
        std::string n = !h            ? "?"
                        : h->collider ? h->collider->gameObject().Name()
                                      : h->body->gameObject().Name();
        if (h && h->trigger) n += " (trigger)";
        if (h && h->body) n += h->body->IsKinematic() ? " (kinematic)" : " (dynamic)";
        return n;
    };
    MeshPairs out;
    const btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const auto* a = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
        if (!(concave(a) || concave(b)) || !(a->isActive() || b->isActive())) continue;
        ++out.pairs;
        const bool trigger = !a->hasContactResponse() || !b->hasContactResponse();
        out.triggers += trigger;
        if (list) fprintf(stderr, "mesh pair: %s -- %s\n", describe(a).c_str(), describe(b).c_str());
    }
    return out;
}

void HeadlessFrame(benchmark::State& state) {
    eng::ScopedPrefs prefs;
    const int level = bench::BenchLevel(kBusiestLevel);
    eng::Engine engine;
    app::Autopilot pilot;
    if (!bench::StartGameplay(state, engine, pilot, level, 600)) return;  // 10 s on the road
    btDiscreteDynamicsWorld& world = engine.Get<eng::PhysicsWorld>().Bullet();
    BareCopy bare(world);
    const char* onlyDriven = getenv("SR_BENCH_BARE_WHEELS");
    const bool drivenOnly = onlyDriven && std::string_view(onlyDriven) == "driven";
    const GameplayScript* gs = GameplayScript::gsh.Get();
    const eng::Rigidbody* driven = gs && gs->BUS ? gs->BUS->GetComponent<eng::Rigidbody>() : nullptr;
    bare.AddVehicles(eng::FindObjectsOfType<eng::WheelCollider>(), driven, drivenOnly);
    const float fixed = engine.Clock().fixedDeltaTime;
    double game = 0, physics = 0;
    const eng::PhysicsWorld& own = engine.Get<eng::PhysicsWorld>();
    const double ownBefore = own.BulletStepSeconds();
    std::uint64_t allocations = 0;
    const bool trace = getenv("SR_ALLOC_TRACE") != nullptr;
    for (auto _ : state) {
        bare.Mirror(world);
        const auto t0 = Clock::now();
        const std::uint64_t a0 = bench::ThreadAllocations();
        if (trace) bench::TraceAllocations(true);
        pilot.Step();
        engine.Frame(1.f / 60.f);
        if (trace) bench::TraceAllocations(false);
        allocations += bench::ThreadAllocations() - a0;
        const auto t1 = Clock::now();
        bare.Step(1.f / 60.f, fixed);
        const auto t2 = Clock::now();
        game += std::chrono::duration<double>(t1 - t0).count();
        physics += std::chrono::duration<double>(t2 - t1).count();
    }
    const MeshPairs meshPairs = CountMeshPairs(world, getenv("SR_BENCH_PAIRS") != nullptr);
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["level"] = level;
    state.counters["objects"] = double(engine.ObjectCount());
    state.counters["collision_objects"] = double(bare.pairs.size());
    state.counters["dynamic_bodies"] = bare.DynamicBodies();
    state.counters["wheels"] = double(bare.wheelCount);
    state.counters["mesh_pairs"] = meshPairs.pairs;
    state.counters["trigger_mesh_pairs"] = meshPairs.triggers;
    state.counters["wheeled_bodies"] = double(bare.vehicles.size());
    state.counters["bare_wheels_driven_only"] = drivenOnly;
    state.counters["game_frame_us"] = game / n * 1e6;
    state.counters["allocs_per_frame"] = double(allocations) / n;
    state.counters["bare_bullet_us"] = physics / n * 1e6;
    state.counters["ratio"] = physics > 0 ? game / physics : 0;
    // Against the engine's own step (the same wheels as the game's): what the game adds to it.
    const double step = own.BulletStepSeconds() - ownBefore;
    state.counters["engine_step_us"] = step / n * 1e6;
    state.counters["game_share"] = step > 0 ? (game - step) / step : 0;
    state.SetLabel(pilot.Result() == app::Autopilot::Outcome::Running ? "driving" : pilot.Message());
}
// A fixed run: 40 s of driving after the first 10, inside every level's course.
BENCHMARK(HeadlessFrame)
    ->Name("Gameplay/HeadlessFrame")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(getenv("SR_BENCH_ITER") ? atoi(getenv("SR_BENCH_ITER")) : 2400);

}  // namespace
