// One headless frame of the real gameplay scene (every component, physics, traffic, the
// autopilot driving) beside a bare Bullet world of the same bodies, stepped frame by frame in
// turn so that the machine's noise falls on both. The bare world copies each of the engine
// world's collision objects (its shape, pose, mass, velocity and filter) once the level is
// under way; it has no game, no wheels and no trigger messages, so the ratio is what the whole
// game costs on top of its physics. SR_BENCH_LEVEL picks the level (default the busiest).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/Autopilot.h"
#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ScopedPrefs.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBusiestLevel = 10;  // the most bodies, traffic and walkers of the ten

// The engine rebuilds and frees shapes as the level goes on (a hand-over, a body's colliders
// changing), so the copy owns copies of the simple shapes; meshes and height fields, which live
// as long as the level, are shared.
btCollisionShape* CloneShape(const btCollisionShape* s,
                             std::vector<std::unique_ptr<btCollisionShape>>& keep) {
    btCollisionShape* out = nullptr;
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            auto* box = static_cast<const btBoxShape*>(s);
            out = new btBoxShape(box->getHalfExtentsWithoutMargin());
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

struct BareCopy {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btMotionState>> states;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    int bodies = 0;

    explicit BareCopy(btDiscreteDynamicsWorld& from) {
        world.setGravity(from.getGravity());
        world.setForceUpdateAllAabbs(false);  // as the engine's world: static poses are not refreshed
        const btCollisionObjectArray& all = from.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            btCollisionObject* o = all[i];
            btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            const int group = proxy ? proxy->m_collisionFilterGroup : btBroadphaseProxy::DefaultFilter;
            const int mask = proxy ? proxy->m_collisionFilterMask : btBroadphaseProxy::AllFilter;
            btCollisionShape* shape = CloneShape(o->getCollisionShape(), shapes);
            if (const btRigidBody* rb = btRigidBody::upcast(o)) {
                const float mass = rb->getInvMass() > 0 ? 1.f / rb->getInvMass() : 0.f;
                auto state = std::make_unique<btDefaultMotionState>(o->getWorldTransform());
                btRigidBody::btRigidBodyConstructionInfo info(mass, state.get(), shape, btVector3(0, 0, 0));
                if (mass > 0) shape->calculateLocalInertia(mass, info.m_localInertia);
                auto body = std::make_unique<btRigidBody>(info);
                body->setCollisionFlags(o->getCollisionFlags());
                body->setLinearVelocity(rb->getLinearVelocity());
                body->setAngularVelocity(rb->getAngularVelocity());
                body->setDamping(rb->getLinearDamping(), rb->getAngularDamping());
                body->setFriction(rb->getFriction());
                body->forceActivationState(o->getActivationState());
                world.addRigidBody(body.get(), group, mask);
                bodies += mass > 0;
                states.push_back(std::move(state));
                objects.push_back(std::move(body));
            } else {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(shape);
                copy->setWorldTransform(o->getWorldTransform());
                copy->setCollisionFlags(o->getCollisionFlags());
                copy->forceActivationState(o->getActivationState());
                world.addCollisionObject(copy.get(), group, mask);
                objects.push_back(std::move(copy));
            }
        }
    }
    ~BareCopy() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
};

void HeadlessFrame(benchmark::State& state) {
    eng::ScopedPrefs prefs;
    const int level = getenv("SR_BENCH_LEVEL") ? atoi(getenv("SR_BENCH_LEVEL")) : kBusiestLevel;
    PrefKeys::CurrentLevel.Set(level);
    eng::Engine engine;
    if (!engine.Get<eng::SceneManager>().LoadSceneNow("GamePlay")) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    app::Autopilot pilot;
    pilot.pressNext = false;
    pilot.timeout = 1e9;
    for (int i = 0; i < 600; ++i) {  // the dialog closed, the engine started, 10 s on the road
        pilot.Step();
        engine.Frame(1.f / 60.f);
    }
    BareCopy bare(engine.Get<eng::PhysicsWorld>().Bullet());
    const float fixed = engine.Clock().fixedDeltaTime;
    double game = 0, physics = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        pilot.Step();
        engine.Frame(1.f / 60.f);
        const auto t1 = Clock::now();
        bare.world.stepSimulation(1.f / 60.f, 4, fixed);
        const auto t2 = Clock::now();
        game += std::chrono::duration<double>(t1 - t0).count();
        physics += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["level"] = level;
    state.counters["objects"] = double(engine.ObjectCount());
    state.counters["collision_objects"] = double(bare.objects.size());
    state.counters["dynamic_bodies"] = bare.bodies;
    state.counters["game_frame_us"] = game / n * 1e6;
    state.counters["bare_bullet_us"] = physics / n * 1e6;
    state.counters["ratio"] = physics > 0 ? game / physics : 0;
    state.SetLabel(pilot.Result() == app::Autopilot::Outcome::Running ? "driving" : pilot.Message());
}
// A fixed run: 40 s of driving after the first 10, inside every level's course.
BENCHMARK(HeadlessFrame)->Name("Gameplay/HeadlessFrame")->Unit(benchmark::kMicrosecond)->Iterations(2400);

}  // namespace
