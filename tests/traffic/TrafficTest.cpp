// Traffic that stops and goes around the player vehicle: stop zones, guards and wheel spin, on a
// fixture with a kinematic "Bus" body moved by hand and exact 0.02 s steps.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/Simple_TrafficSystem.h"
#include "traffic/TrafficAI.h"
#include "traffic/WaypointMoverStarter.h"
#include "traffic/moveTyre.h"

namespace {

class TrafficFixture : public ::testing::Test {
  protected:
    // A car far down the x axis driving away slowly, and the player's body out of reach.
    eng::GameObject* MakeCar(bool guard, bool jeep = false, int wheelCount = 4) {
        eng::GameObject* car = e.CreateObject("Car");
        car->SetActive(false);
        car->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
        mover = car->AddComponent<eng::WaypointMover>();
        mover->points = {{0, 0, 0}, {0, 0, 1000}};
        mover->speed = 1;
        mover->faceAlongPath = false;
        for (int i = 0; i < wheelCount; ++i) {
            eng::GameObject* w = e.CreateObject("Wheel");
            w->transform().SetParent(&car->transform(), false);
            if (jeep || i > 0) w->SetTag("tyre");
            wheels.push_back(w);
        }
        if (guard) {
            auto* box = car->AddComponent<eng::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize({6, 4, 10});
            ai = car->AddComponent<TrafficAI>();
            for (auto* w : wheels) ai->wheels.push_back(w);
        } else {
            eng::GameObject* zone = e.CreateObject("StopZone");
            zone->transform().SetParent(&car->transform(), false);
            auto* box = zone->AddComponent<eng::BoxCollider>();
            box->SetIsTrigger(true);
            box->SetSize({6, 4, 10});
            stop = zone->AddComponent<Simple_TrafficSystem>();
            for (auto* w : wheels) stop->handler.push_back(w->AddComponent<moveTyre>());
        }
        car->AddComponent<WaypointMoverStarter>();
        car->SetActive(true);
        bus = e.CreateObject("Truck");
        bus->SetTag("Bus");
        bus->transform().SetPosition({100, 0, 0});
        bus->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
        bus->AddComponent<eng::BoxCollider>()->SetSize({2, 2, 4});
        e.Frame(0.02f);
        return car;
    }
    void Run(double s) {
        for (int i = 0, n = int(s / 0.02 + 0.5); i < n; ++i) e.Frame(0.02f);
    }
    void Enter() { bus->transform().SetPosition(mover->transform().Position()); }
    void Leave() { bus->transform().SetPosition({100, 0, 0}); }
    bool Held() const {
        for (auto& t : stop->handler)
            if (!t->tyres) return false;
        return true;
    }
    eng::Engine e;
    eng::GameObject* bus = nullptr;
    eng::WaypointMover* mover = nullptr;
    Simple_TrafficSystem* stop = nullptr;
    TrafficAI* ai = nullptr;
    std::vector<eng::GameObject*> wheels;
};

TEST_F(TrafficFixture, StopZoneHoldsWheelsAtOnceAndPausesHalfASecondAfterEntry) {
    MakeCar(false);
    EXPECT_TRUE(mover->IsMoving()) << "started when shown";
    Enter();
    Run(0.06);  // the step after the move sends Enter
    EXPECT_TRUE(Held());
    EXPECT_FALSE(mover->IsPaused());
    Leave();  // out again within the half second
    Run(0.06);
    EXPECT_FALSE(Held()) << "the wheels restart at once";
    Run(0.5);
    EXPECT_TRUE(mover->IsPaused()) << "the pause from the entry still comes";
    Run(1.3);
    EXPECT_TRUE(mover->IsPaused());
    Run(0.2);
    EXPECT_FALSE(mover->IsPaused()) << "resumed 2 s after the exit";
}

TEST_F(TrafficFixture, StopZoneReentryWithinTwoSecondsStillGetsTheFirstResume) {
    MakeCar(false);
    Enter();
    Run(1);
    ASSERT_TRUE(mover->IsPaused());
    Leave();
    Run(1.7);
    Enter();  // back in 1.7 s after the exit
    Run(0.4);
    EXPECT_FALSE(mover->IsPaused()) << "the first exit's resume fired although the player is inside";
    EXPECT_TRUE(Held());
    Run(0.2);
    EXPECT_TRUE(mover->IsPaused()) << "the re-entry pauses it again 0.5 s later";
}

TEST_F(TrafficFixture, StopZoneIgnoresOtherTagsAndWheelsSpinAt250DegreesPerSecond) {
    MakeCar(false);
    bus->SetTag("Car");
    Enter();
    Run(1);
    EXPECT_FALSE(mover->IsPaused());
    EXPECT_FALSE(stop->handler[0]->tyres);
    const float z0 = wheels[0]->transform().EulerAngles().z;
    e.Frame(0.02f);
    EXPECT_NEAR(std::fmod(wheels[0]->transform().EulerAngles().z - z0 + 360, 360), 5, 0.01);
}

TEST_F(TrafficFixture, GuardStopsAtOnceAndStaysStoppedWhenThePlayerComesBackWithinHalfASecond) {
    MakeCar(true);
    Enter();
    Run(0.06);
    EXPECT_TRUE(ai->isInTrigger);
    EXPECT_TRUE(mover->IsPaused());
    Leave();
    Run(0.2);
    Enter();  // back within the half second
    Run(0.1);
    ASSERT_TRUE(ai->isInTrigger);
    Run(0.5);
    EXPECT_TRUE(mover->IsPaused());
    Leave();
    // The first entry's routine had waited its half second already: it resumes once the
    // player is out.
    Run(0.1);
    EXPECT_FALSE(mover->IsPaused());
}

TEST_F(TrafficFixture, GuardSpinsUpToFourTyresOnlyOnAJeepAndNotWhileThePlayerIsIn) {
    MakeCar(true, true, 3);  // a jeep with three wheels spins the three it has
    ASSERT_TRUE(ai->TyreJeep);
    const eng::Quaternion before = wheels[2]->transform().LocalRotation();
    Run(0.02);
    EXPECT_NE(wheels[2]->transform().LocalRotation(), before);
    Enter();
    Run(0.06);
    const eng::Quaternion held = wheels[0]->transform().LocalRotation();
    Run(0.1);
    EXPECT_EQ(wheels[0]->transform().LocalRotation(), held);
}

TEST_F(TrafficFixture, AGuardWhoseFirstWheelIsNoTyreNeverSpins) {
    MakeCar(true, false);  // the other wheels are tagged, the first is not
    EXPECT_FALSE(ai->TyreJeep);
    const eng::Quaternion before = wheels[1]->transform().LocalRotation();
    Run(0.5);
    EXPECT_EQ(wheels[1]->transform().LocalRotation(), before);
}

}  // namespace
