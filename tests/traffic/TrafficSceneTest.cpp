// Level 2's traffic in the real gameplay scene: the car stops for the truck and goes on.
#include <gtest/gtest.h>

#include "level/LevelFixture.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/Simple_TrafficSystem.h"

namespace {

class TrafficScene : public LevelFixture {};

TEST_F(TrafficScene, TheCarStopsWhenTheTruckComesUpAndGoesOnAfterItLeft) {
    Load(2);
    StartDriving();
    auto* zone = e.FindObjectOfType<Simple_TrafficSystem>();
    ASSERT_NE(zone, nullptr);
    auto* car = zone->transform().Parent()->gameObject().GetComponent<eng::WaypointMover>();
    ASSERT_NE(car, nullptr);
    Run(1);
    EXPECT_TRUE(car->IsMoving());
    eng::GameObject* truck = gs().truck.Get();
    ASSERT_NE(truck, nullptr);
    truck->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
    const eng::Vector3 ahead = car->transform().Position() + car->transform().Forward() * 8.f;
    truck->transform().SetPosition({ahead.x - 2.5f, 1.2f, ahead.z});  // in its own lane
    Run(1);
    EXPECT_TRUE(car->IsPaused()) << "stopped for the truck";
    truck->transform().SetPosition({ahead.x - 2.5f, 1.2f, ahead.z + 60});
    Run(2.5);
    EXPECT_TRUE(car->IsMoving()) << "went on after the truck had gone";
}

}  // namespace
