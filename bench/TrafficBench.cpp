// Ambient traffic at scale: 200 traffic vehicles driving back and forth on their paths, as the
// traffic prefabs build them (a kinematic body, a waypoint mover, four wheels), half with a stop
// zone ahead of them and moveTyre wheels, half guarding themselves with "tyre" wheels. A player
// body parks at one stop zone and one guard, so two vehicles stand and the rest drive.
//
//   Traffic/Movers200   one steady frame (0.02 s): movers, wheel spin, trigger volumes and the
//                       standing vehicles' checks; the counter "allocs_per_frame" must be 0
#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/ScopedPrefs.h"
#include "traffic/Simple_TrafficSystem.h"
#include "traffic/TrafficAI.h"
#include "traffic/WaypointMoverStarter.h"
#include "traffic/moveTyre.h"

using namespace eng;

namespace {

constexpr int kVehicles = 200;
constexpr float kStep = 0.02f;

GameObject* Child(Engine& e, GameObject* parent, const char* name, Vector3 at) {
    GameObject* g = e.CreateObject(name);
    g->transform().SetParent(&parent->transform(), false);
    g->transform().SetLocalPosition(at);
    return g;
}

// Vehicle i drives along z in lane i % 20, on its own 60 m stretch of it.
GameObject* TrafficVehicle(Engine& e, int i) {
    const bool guard = i % 2 == 1;
    const float x = float(i % 20) * 12.f, z = float(i / 20) * 90.f;
    GameObject* car = e.CreateObject(guard ? "ArmyJeep" : "TrafficCar");
    car->SetActive(false);
    car->transform().SetPosition({x, 0, z});
    car->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* mover = car->AddComponent<WaypointMover>();
    mover->points = {{x, 0, z}, {x, 0, z + 60}};
    mover->speed = 6;
    mover->atEnd = WaypointEnd::PingPong;
    car->AddComponent<WaypointMoverStarter>();
    Child(e, car, "Collider", {})->AddComponent<BoxCollider>()->SetSize({1.8f, 1.6f, 4.2f});
    const Vector3 wheelAt[4] = {
        {-0.85f, 0.36f, 1.4f}, {0.85f, 0.36f, 1.4f}, {-0.85f, 0.36f, -1.4f}, {0.85f, 0.36f, -1.4f}};
    if (guard) {
        auto* box = car->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetCenter({0, 1, 5});
        box->SetSize({6, 3, 14});
        auto* ai = car->AddComponent<TrafficAI>();
        for (const Vector3& at : wheelAt) {
            GameObject* w = Child(e, car, "Wheel", at);
            w->SetTag("tyre");
            ai->wheels.push_back(w);
        }
    } else {
        GameObject* zone = Child(e, car, "StopZone", {0, 1, 7});
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({6, 3, 10});
        auto* stop = zone->AddComponent<Simple_TrafficSystem>();
        for (const Vector3& at : wheelAt)
            stop->handler.push_back(Child(e, car, "Wheel", at)->AddComponent<moveTyre>());
    }
    car->SetActive(true);
    return car;
}

void Traffic_Movers200(benchmark::State& state) {
    ScopedPrefs prefs;
    Engine e;
    GameObject* ground = e.CreateObject("Ground");
    ground->transform().SetPosition({120, -0.5f, 450});
    ground->AddComponent<BoxCollider>()->SetSize({400, 1, 1000});
    for (int i = 0; i < kVehicles; ++i) TrafficVehicle(e, i);
    // The player's body parked in the first car's stop zone and at the first jeep.
    for (float x : {0.f, 12.f}) {
        GameObject* bus = e.CreateObject("Bus");
        bus->SetTag("Bus");
        bus->transform().SetPosition({x, 1, 8});
        bus->AddComponent<Rigidbody>()->SetIsKinematic(true);
        bus->AddComponent<BoxCollider>()->SetSize({2.4f, 2, 7});
    }
    // Warm up: starts, the stops for the parked player, list capacities, a round trip of each path.
    for (int i = 0; i < 1200; ++i) e.Frame(kStep);
    int standing = 0;
    for (WaypointMover* m : e.FindObjectsOfType<WaypointMover>()) standing += m->IsPaused();
    if (standing != 2) {
        state.SkipWithError("expected the two vehicles at the parked player to stand");
        return;
    }

    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) e.Frame(kStep);
    const std::uint64_t allocs = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    state.counters["vehicles"] = kVehicles;
}
BENCHMARK(Traffic_Movers200)->Name("Traffic/Movers200")->Unit(benchmark::kMicrosecond);

}  // namespace
