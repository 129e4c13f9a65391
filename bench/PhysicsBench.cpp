// The reference world: a 400 m ground, 100 static pillars, 200 dynamic crates and balls dropped
// onto it, 20 trigger volumes where they land and along the vehicle's round, and one truck
// driving in circles. 300 frames (6 s) from the drop, so bodies fall, collide, settle and sleep.
//
//   ReferenceWorld/Engine      the engine's world as the game runs it: Engine::Frame with the
//                              truck's controller, wheel solve, transform sync and trigger events
//   ReferenceWorld/BareBullet  the same Bullet world stepped bare, with Bullet's btRaycastVehicle
//   ReferenceWorld/Ratio       both worlds stepped in turn, frame by frame, timing each; the
//                              counter "ratio" is Engine / BareBullet with the machine's noise
//                              shared between them (the goal is at most 1.15)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/store/ScopedPrefs.h"

using namespace eng;

namespace {

constexpr int kFrames = 300;
constexpr float kStep = 0.02f;

// Positions and sizes that both worlds are built from, so the engine and bare Bullet simulate the
// same scene and their times can be compared. Positions are centres.
struct Layout {
    struct Thing {
        Vector3 at;
        Vector3 size;  // box edges; x is the radius for a ball
        bool ball;
    };
    std::vector<Thing> pillars, bodies, zones;
    explicit Layout(int bodyCount = 200) {
        // A grid of 10 by 10, 12 m apart: pillar 37 stands at x = -60 + 7 * 12 = 24, z = 20 + 3 *
        // 12 = 56. The centre height of 1.5 is half the 3 m edge, so the foot rests on y = 0.
        for (int i = 0; i < 100; ++i)
            pillars.push_back(
                {Vector3(-60 + float(i % 10) * 12, 1.5f, 20 + float(i / 10) * 12), Vector3(1, 3, 1), false});
        // Every fourth body is a ball, so 200 bodies are 150 crates and 50 balls.
        for (int i = 0; i < bodyCount; ++i) {
            const bool ball = i % 4 == 3;
            // Past the first 200, more layers of the same grid dropped from higher up.
            const float x = -54 + float(i % 20) * 6, z = 26 + float((i / 20) % 10) * 12;
            // The integer division i / 200 lifts each further layer by 6 m, clear of the 1 to 5 m
            // heights of the one below. Body 237 lands in column 17, row 1, at x = 48, z = 38 and
            // y = 1 + 2 + 6 = 9.
            const float y = 1 + float(i % 5) + 6 * float(i / 200);
            bodies.push_back({Vector3(x, y, z), ball ? Vector3(0.4f) : Vector3(0.8f), ball});
        }
        // The first 12 zones form two rows of six among the falling bodies, at z = 26 and z = 74.
        // The other eight sit 45 degrees apart on a circle of radius 20 around x = 0, z = -40;
        // zone 12 has a = 0 and so lies at z = -20, where the truck starts.
        for (int i = 0; i < 20; ++i) {
            if (i < 12)
                zones.push_back(
                    {Vector3(-54 + float(i % 6) * 20, 1, 26 + float(i / 6) * 48), Vector3(6, 2, 6), false});
            else {
                const float a = float(i - 12) / 8.f * 2 * math::kPi;
                zones.push_back(
                    {Vector3(20 * std::sin(a), 1, -40 + 20 * std::cos(a)), Vector3(4, 3, 4), false});
            }
        }
    }
};

// Builds each layout once per body count. A std::map never moves its elements, so a reference
// returned earlier stays valid when another count is added.
const Layout& TheLayout(int bodies = 200) {
    static std::map<int, Layout> layouts;
    auto it = layouts.find(bodies);
    if (it == layouts.end()) it = layouts.emplace(bodies, Layout(bodies)).first;
    return it->second;
}

// ---- The engine's world -------------------------------------------------------------------------

class Counter : public Behaviour {
  public:
    // Each callback only adds one, so the cost of trigger events in the measurement is mostly
    // their delivery.
    int events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
};

void BuildEngineWorld(Engine& e, int bodies = 200) {
    const Layout& l = TheLayout(bodies);
    // Adds a collider but no Rigidbody, which leaves the ground, pillars and zones static.
    auto box = [&](const char* name, Vector3 at, Vector3 size) {
        GameObject* g = e.CreateObject(name);
        g->transform().SetPosition(at);
        g->AddComponent<BoxCollider>()->SetSize(size);
        return g;
    };
    // Centre at -0.5 and 1 m thick, so the top face is at y = 0, the level the other heights are
    // measured from.
    box("Ground", Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
    for (const auto& p : l.pillars) box("Pillar", p.at, p.size);
    for (const auto& b : l.bodies) {
        GameObject* g = e.CreateObject("Crate");
        g->transform().SetPosition(b.at);
        // A radius of 0.4 makes a ball as wide as a 0.8 crate.
        if (b.ball)
            g->AddComponent<SphereCollider>()->SetRadius(b.size.x);
        else
            g->AddComponent<BoxCollider>()->SetSize(b.size);
        g->AddComponent<Rigidbody>()->SetMass(20);
    }
    for (const auto& z : l.zones) {
        GameObject* g = box("Zone", z.at, z.size);
        g->GetComponent<BoxCollider>()->SetIsTrigger(true);
        g->AddComponent<Counter>();
    }
    // The truck: the tests' army truck, driving round in circles.
    GameObject* truck = e.CreateObject("Truck");
    truck->transform().SetPosition(Vector3(0, 0.0f, -20));
    // Turns the truck's forward axis from +Z to +X, along the ring of zones rather than across it.
    truck->transform().SetEulerAngles(Vector3(0, 90, 0));
    auto* rb = truck->AddComponent<Rigidbody>();
    rb->SetMass(8000);
    auto* chassis = truck->AddComponent<BoxCollider>();
    chassis->SetSize(Vector3(2.4f, 1.6f, 7));
    chassis->SetCenter(Vector3(0, 1.7f, 0));
    // The bare world puts its chassis origin at this same height, and its box and wheel offsets
    // are measured from there. Change this and those must change too.
    rb->SetCenterOfMass(Vector3(0, 0.9f, 0));
    // Mount height less travel and radius is 0.85 - 0.3 - 0.55 = 0, so a fully extended wheel just
    // reaches the ground when the truck's origin is at y = 0.
    for (Vector3 at : {Vector3(-1.05f, 0.85f, 2.6f), Vector3(1.05f, 0.85f, 2.6f),
                       Vector3(-1.05f, 0.85f, -2.6f), Vector3(1.05f, 0.85f, -2.6f)}) {
        GameObject* w = e.CreateObject("Wheel");
        // With false the wheel keeps its local pose instead of its world pose, and so takes on the
        // truck's 90 degree turn.
        w->transform().SetParent(&truck->transform(), false);
        w->transform().SetLocalPosition(at);
        auto* wc = w->AddComponent<WheelCollider>();
        wc->radius = 0.55f;
        wc->suspensionDistance = 0.3f;
    }
    auto* vc = truck->AddComponent<VehicleController>();
    vc->preset = VehiclePreset::Truck;
    vc->TakeControl();
    // Throttle and full right lock, as the bare world's vehicle gets.
    struct Driver : Behaviour {
        Ref<VehicleController> car;
        void FixedUpdate() override {
            DriverInput in;
            in.throttle = 0.6f;
            in.steer = 1;
            car->DriveBy(in);
        }
    };
    truck->AddComponent<Driver>()->car = vc;
}

// Each iteration needs a fresh world, because the drop and the settling happen only once in it.
// Building and destroying it are kept off the clock.
void EngineWorld(benchmark::State& state) {
    ScopedPrefs prefs;
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        BuildEngineWorld(*e);
        // Called while timing is paused, so its work is not charged to the first frame.
        e->Get<PhysicsWorld>().Flush();
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) e->Frame(kStep);
        steps += kFrames;
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    // A rate inverted gives time per step: 600 steps in 0.3 s show as 0.0005, or 500 microseconds.
    state.counters["steps"] =
        benchmark::Counter(double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EngineWorld)->Name("ReferenceWorld/Engine")->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---- The same world in bare Bullet ----------------------------------------------------------------

struct BareWorld {
    // The order of these members matters. The dispatcher takes the address of config and the world
    // those of all four before it; destruction runs in reverse, so the vehicle goes before its
    // raycaster, the objects before their shapes, and the world after them all.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btRaycastVehicle::btVehicleTuning tuning;

    // Bullet doesn't take ownership of shapes, so each one is held here until after the objects
    // that use it are gone.
    btCollisionShape* Keep(btCollisionShape* s) {
        shapes.emplace_back(s);
        return s;
    }
    // Body settings as the engine gives them: the same friction, damping and sleep thresholds.
    btRigidBody* Body(btCollisionShape* s, float mass, const btVector3& at) {
        // Zero mass with zero inertia is how Bullet marks a body as static.
        btVector3 inertia(0, 0, 0);
        if (mass > 0) s->calculateLocalInertia(mass, inertia);
        // There is no motion state, so the start pose goes in through the construction info and
        // Bullet keeps the current pose in the body itself.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, s, inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(at);
        auto* b = new btRigidBody(info);
        // Bullet multiplies the friction of the two bodies in contact, so two roots of 0.6 give
        // 0.6 for the pair.
        b->setFriction(std::sqrt(0.6f));
        // Bullet scales velocity by (1 - damping) to the power of the step time, which here comes
        // to exp(-0.05 * dt), about 0.999 for a 0.02 s step. The first argument leaves linear
        // motion undamped.
        b->setDamping(0, 1 - std::exp(-0.05f));
        b->setSleepingThresholds(0.1f, 0.1f);
        objects.emplace_back(b);
        world.addRigidBody(b);
        return b;
    }
    // Static geometry as mass-0 bodies (Bullet puts them to sleep); triggers as plain objects
    // without contact response, awake so they notice sleeping bodies, as the engine has them.
    void Static(btCollisionShape* s, const btVector3& at, bool trigger) {
        if (!trigger) {
            Body(s, 0, at);
            return;
        }
        auto* o = new btCollisionObject();
        o->setCollisionShape(s);
        btTransform t;
        t.setIdentity();
        t.setOrigin(at);
        o->setWorldTransform(t);
        o->setFriction(std::sqrt(0.6f));
        // Overlaps are still detected, but nothing is pushed.
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->forceActivationState(DISABLE_DEACTIVATION);
        objects.emplace_back(o);
        // The mask leaves out the static group, so zones pair with the moving bodies but not with
        // the ground, the pillars or one another.
        world.addCollisionObject(o, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }

    explicit BareWorld(int bodies = 200) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Only active objects get new bounds in a step; the static ones keep those computed when
        // they were added.
        world.setForceUpdateAllAabbs(false);
        const Layout& l = TheLayout(bodies);
        // Bullet's box takes half extents while the layout stores full edges: 0.8 becomes 0.4.
        auto half = [](Vector3 s) { return btVector3(s.x, s.y, s.z) * 0.5f; };
        Static(Keep(new btBoxShape(btVector3(200, 0.5f, 200))), btVector3(0, -0.5f, 0), false);
        for (const auto& p : l.pillars)
            Static(Keep(new btBoxShape(half(p.size))), btVector3(p.at.x, p.at.y, p.at.z), false);
        for (const auto& b : l.bodies) {
            btCollisionShape* s =
                b.ball ? Keep(new btSphereShape(b.size.x)) : Keep(new btBoxShape(half(b.size)));
            Body(s, 20, btVector3(b.at.x, b.at.y, b.at.z));
        }
        for (const auto& z : l.zones)
            Static(Keep(new btBoxShape(half(z.size))), btVector3(z.at.x, z.at.y, z.at.z), true);

        auto* compound = new btCompoundShape();
        // A compound doesn't own its children, so both it and the box inside are kept.
        Keep(compound);
        btTransform local;
        local.setIdentity();
        // A Bullet body's origin is its centre of mass. The box centre at 1.7 therefore becomes
        // 0.8 above an origin that starts at 0.9, and the wheel mounts at 0.85 become -0.05.
        local.setOrigin(btVector3(0, 1.7f - 0.9f, 0));
        compound->addChildShape(local, Keep(new btBoxShape(btVector3(1.2f, 0.8f, 3.5f))));
        btRigidBody* chassis = Body(compound, 8000, btVector3(0, 0.9f, -20));
        btTransform facing(btQuaternion(btVector3(0, 1, 0), math::kPi / 2), btVector3(0, 0.9f, -20));
        // The body joined the world unturned, with bounds to match. Being kept active by the next
        // line, it gets new bounds in the first step.
        chassis->setWorldTransform(facing);
        chassis->setActivationState(DISABLE_DEACTIVATION);
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        // Bullet multiplies the suspension force by the chassis mass, so at rest each of four
        // wheels is compressed by about 9.81 / (4 * 65) = 0.038 m. That is about 19,600 N a wheel,
        // well under the 60,000 limit. Travel is in centimetres: 30 matches the 0.3 m rest length.
        tuning.m_suspensionStiffness = 65;
        tuning.m_suspensionDamping = 6;
        tuning.m_suspensionCompression = 4;
        tuning.m_frictionSlip = 1;
        tuning.m_maxSuspensionTravelCm = 30;
        tuning.m_maxSuspensionForce = 60000;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster.get());
        // Right is X, up is Y and forward is Z, the axes the wheel positions below are given in.
        vehicle->setCoordinateSystem(0, 1, 2);
        // The order fixes the wheel indices: 0 and 1 are in front, 2 and 3 behind. The benchmark
        // loops steer and drive by these numbers.
        for (btVector3 at : {btVector3(-1.05f, -0.05f, 2.6f), btVector3(1.05f, -0.05f, 2.6f),
                             btVector3(-1.05f, -0.05f, -2.6f), btVector3(1.05f, -0.05f, -2.6f)})
            vehicle->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.55f, tuning, at.z() > 0);
        // As an action, the vehicle is updated inside stepSimulation; the world doesn't own it.
        world.addAction(vehicle.get());
    }
    ~BareWorld() {
        // The world outlives the vehicle and the objects during destruction, so they are taken out
        // of it first, or it would be left with pointers to freed memory.
        world.removeAction(vehicle.get());
        for (auto& o : objects) {
            if (auto* b = btRigidBody::upcast(o.get()))
                world.removeRigidBody(b);
            else
                world.removeCollisionObject(o.get());
        }
    }
};

void BareBullet(benchmark::State& state) {
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<BareWorld>();
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            // Drives the rear wheels with 0.6 * 5000 = 3000 N each and turns the front ones by
            // half a radian, about 29 degrees.
            for (int k = 2; k < 4; ++k) w->vehicle->applyEngineForce(0.6f * 5000.f, k);
            for (int k = 0; k < 2; ++k) w->vehicle->setSteeringValue(-0.5f, k);
            // With zero substeps allowed, Bullet takes exactly one step of the given length, with
            // no time carried over and no interpolation.
            w->world.stepSimulation(kStep, 0, kStep);
        }
        steps += kFrames;
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] =
        benchmark::Counter(double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BareBullet)->Name("ReferenceWorld/BareBullet")->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps its own clock for each world, since the time the library reports covers both together.
// Both worlds are built before the first frame and live side by side until the last.
void Ratio(benchmark::State& state) {
    ScopedPrefs prefs;
    using Clock = std::chrono::steady_clock;
    const int bodies = state.range(0);
    double engine = 0, bare = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        BuildEngineWorld(*e, bodies);
        e->Get<PhysicsWorld>().Flush();
        auto w = std::make_unique<BareWorld>(bodies);
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) {
            const auto t0 = Clock::now();
            e->Frame(kStep);
            const auto t1 = Clock::now();
            // Setting the inputs counts as bare time, as the truck's driver runs inside the
            // engine's frame.
            for (int k = 2; k < 4; ++k) w->vehicle->applyEngineForce(0.6f * 5000.f, k);
            for (int k = 0; k < 2; ++k) w->vehicle->setSteeringValue(-0.5f, k);
            w->world.stepSimulation(kStep, 0, kStep);
            const auto t2 = Clock::now();
            engine += std::chrono::duration<double>(t1 - t0).count();
            bare += std::chrono::duration<double>(t2 - t1).count();
        }
        state.PauseTiming();
        e.reset();
        w.reset();
        state.ResumeTiming();
    }
    // Divides total by total, so costly frames weigh more than in a mean of per-frame ratios.
    state.counters["ratio"] = bare > 0 ? engine / bare : 0;
    const double frames =
        double(kFrames) * double(std::max<benchmark::IterationCount>(1, state.iterations()));
    // Two iterations make 600 frames, so 0.3 s in total reads as 500 microseconds a frame.
    state.counters["engine_frame_us"] = engine / frames * 1e6;
    state.counters["bullet_frame_us"] = bare / frames * 1e6;
    state.counters["bodies"] = bodies;
}
BENCHMARK(Ratio)->Name("ReferenceWorld/Ratio")->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(4.0);
// The same against the number of dynamic bodies (growth figures).
BENCHMARK(Ratio)
    ->Name("ReferenceWorld/RatioGrowth")
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
