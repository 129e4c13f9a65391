// Level 2's traffic in the real gameplay scene: the car stops for the truck and goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "level/LevelFixture.h"
#include "platform/packages/vehicle/PedalControls.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ScopedPrefs.h"
#include "traffic/Simple_TrafficSystem.h"

namespace {

// Adds nothing to LevelFixture; it only gives these tests a suite name of their own.
class TrafficScene : public LevelFixture {};

TEST_F(TrafficScene, TheCarStopsWhenTheTruckComesUpAndGoesOnAfterItLeft) {
    Load(2);
    StartDriving();
    auto* zone = e.FindObjectOfType<Simple_TrafficSystem>();
    ASSERT_NE(zone, nullptr);
    // The zone is on a child of the car, so the mover is looked up on its parent.
    auto* car = zone->transform().Parent()->gameObject().GetComponent<eng::WaypointMover>();
    ASSERT_NE(car, nullptr);
    Run(1);
    EXPECT_TRUE(car->IsMoving());
    eng::GameObject* truck = gs().truck.Get();
    ASSERT_NE(truck, nullptr);
    // Kinematic, so physics doesn't push or drop the truck and it stays exactly where the test
    // puts it.
    truck->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
    // Taken once, before the car stops; both truck positions are measured from this same point.
    const eng::Vector3 ahead = car->transform().Position() + car->transform().Forward() * 8.f;
    truck->transform().SetPosition({ahead.x - 2.5f, 1.2f, ahead.z});  // in its own lane
    Run(1);
    EXPECT_TRUE(car->IsPaused()) << "stopped for the truck";
    truck->transform().SetPosition({ahead.x - 2.5f, 1.2f, ahead.z + 60});
    // Longer than the 2 s wait before setting off that the next test checks.
    Run(2.5);
    EXPECT_TRUE(car->IsMoving()) << "went on after the truck had gone";
}

TEST_F(TrafficScene, TheCarStandsWhileTheDrivenTruckPassesItAndDrivesOnAfter) {
    Load(2);
    StartDriving();
    // Level 2's traffic runs on the cross road of the town's junction: the truck drives up it
    // from the south end, beside the car's lanes.
    eng::GameObject* carObject = e.Find("CrossCar");
    ASSERT_NE(carObject, nullptr);
    auto* car = carObject->GetComponent<eng::WaypointMover>();
    ASSERT_NE(car, nullptr);
    eng::GameObject* truck = gs().truck.Get();
    // The cross road's south end lies between the first and the last point of the car's loop
    // (up one lane, back down the other).
    ASSERT_GE(car->points.size(), 2u);
    const eng::Vector3 south = (car->points.front() + car->points.back()) * 0.5f;
    truck->transform().SetPosition({south.x + 0.5f, truck->transform().Position().y, south.z});
    truck->transform().SetEulerAngles({0, 0, 0});
    auto* pedals = e.FindObjectOfType<eng::PedalControls>();
    ASSERT_NE(pedals, nullptr);
    pedals->ThrottleDown();
    double stoppedAt = -1, wentOnAt = -1, t = 0;
    float closest = 1e9f;
    for (; t < 40 && wentOnAt < 0; t += 0.02) {
        e.Frame(0.02f);
        const eng::Vector3 d = truck->transform().Position() - car->transform().Position();
        closest = std::min(closest, std::abs(d.x));
        if (stoppedAt < 0 && car->IsPaused()) stoppedAt = t;
        if (stoppedAt >= 0 && car->IsMoving()) wentOnAt = t;
    }
    ASSERT_GE(stoppedAt, 0) << "the car stopped for the truck";
    ASSERT_GE(wentOnAt, 0) << "and drove on";
    EXPECT_GE(wentOnAt - stoppedAt, 2.0) << "2 s after the truck left its zone at the earliest";
    EXPECT_GT(closest, 2.f) << "the truck kept to its lane, clear of the car";
}

// The passenger mission's police car: hidden until the reveal, then after the player along its
// path, standing while the player's body is just ahead of it.
TEST(PoliceCar, SetsOffWhenShownAndStandsBehindThePlayer) {
    // Declared before the engine, so it is destroyed after it.
    eng::ScopedPrefs prefs;
    eng::Engine e;
    auto& scenes = e.Get<eng::SceneManager>();
    scenes.Catalog().AddScene("Chase", R"({"objects": [
        {"prefab": "PoliceCar", "id": "police", "name": "Police", "active": false,
         "overrides": {"": {"WaypointMover": {"points": [[0, 0, 0], [0, 0, 200]]}}}},
        {"name": "Truck", "tag": "Bus", "transform": {"position": [0, 1, 60]},
         "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}},
                        {"type": "BoxCollider", "fields": {"size": [2.4, 2, 7]}}]}]})");
    scenes.SetBuildList(eng::BuildList(std::vector<eng::BuildScene>{{"Chase", {}}}));
    ASSERT_TRUE(scenes.LoadSceneNow("Chase"));
    // The argument includes inactive objects; the police car starts inactive and would otherwise
    // be missed.
    auto* found = e.FindObjectOfType<eng::WaypointMover>(true);
    ASSERT_NE(found, nullptr);
    eng::GameObject* police = &found->gameObject();
    for (int i = 0; i < 50; ++i) e.Frame(0.02f);
    // An exact comparison works because the car hasn't moved at all from its first path point.
    EXPECT_EQ(police->transform().Position().z, 0.f) << "waits hidden";
    police->SetActive(true);
    auto* mover = police->GetComponent<eng::WaypointMover>();
    for (int i = 0; i < 50; ++i) e.Frame(0.02f);
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_GT(police->transform().Position().z, 5.f);
    // Waits up to 10 s but stops at the first pause, so the position below is the one where it
    // halted.
    for (int i = 0; i < 500 && !mover->IsPaused(); ++i) e.Frame(0.02f);
    EXPECT_TRUE(mover->IsPaused()) << "came up behind the truck and stood";
    // The truck's collider is 7 long around z = 60, so its rear is at 56.5; the limit of 55.5
    // keeps the car's origin at least 1 behind that.
    EXPECT_LT(police->transform().Position().z, 60.f - 4.5f) << "without running into it";
    // Still short of the path's end at 200, so the car has road left to follow.
    e.Find("Truck")->transform().SetPosition({0, 1, 150});
    for (int i = 0; i < 60; ++i) e.Frame(0.02f);
    EXPECT_TRUE(mover->IsMoving()) << "and followed again once the truck drove off";
}

}  // namespace
