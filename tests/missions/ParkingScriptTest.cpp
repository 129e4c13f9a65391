// Parking zones on a small fixture: a zone, a kinematic "Bus" body and a bare level controller.
#include <gtest/gtest.h>

#include "level/GameplayScript.h"
#include "missions/parking/ParkingScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"

namespace {

// Drives a vehicle in and out of parking zones and reads the level controller's flags. A zone
// holds the level's clock while the vehicle is inside, and one tagged "Destination" also completes
// the level once "CarSpeed" is low enough. The speed is a preference set by the tests, since the
// kinematic body is placed and not driven.
class ParkingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gs = e.CreateObject("Level")->AddComponent<GameplayScript>();
        gs->IsGameStarted = true;
        zone = MakeZone("Destination", {0, 0, 0});
        car = e.CreateObject("Truck");
        car->transform().SetPosition({0, 0, -30});
        auto* rb = car->AddComponent<eng::Rigidbody>();
        rb->SetIsKinematic(true);
        for (float z : {-1.5f, 1.5f}) {  // two colliders of one vehicle
            eng::GameObject* c = e.CreateObject("Collider");
            c->SetTag("Bus");
            c->transform().SetParent(&car->transform(), false);
            c->transform().SetLocalPosition({0, 0.5f, z});
            c->AddComponent<eng::BoxCollider>()->SetSize({2, 1, 2.5f});
        }
        e.Frame(0.02f);
        // Set again after the first frame, in which the components start, so that each test begins
        // with a running, uncompleted level.
        gs->IsGameStarted = true;
        gs->isGameComplete = false;
    }
    eng::GameObject* MakeZone(const char* tag, eng::Vector3 at) {
        eng::GameObject* z = e.CreateObject(std::string(tag) + "Zone");
        z->SetTag(tag);
        z->transform().SetPosition(at);
        auto* box = z->AddComponent<eng::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({8, 3, 14});
        z->AddComponent<ParkingScript>();
        return z;
    }
    // Steps two frames, giving the contact and the zone's answer to it time to happen before a
    // check.
    void MoveCar(eng::Vector3 p) {
        car->transform().SetPosition(p);
        e.Frame(0.02f);
        e.Frame(0.02f);
    }
    // Declared before the engine and so destroyed after it, which keeps the engine's shutdown
    // inside the scoped preferences.
    eng::ScopedPrefs prefs;
    eng::Engine e;
    GameplayScript* gs = nullptr;
    eng::GameObject* zone = nullptr;
    eng::GameObject* car = nullptr;
};

TEST_F(ParkingTest, HoldsTheClockAndCompletesOnlyOnceStopped) {
    // Set before the move, so that the vehicle is not taken for a parked one on arrival.
    eng::Prefs::SetTransientFloat("CarSpeed", 12);
    eng::Ref<eng::GameObject> z(zone);
    MoveCar({0, 0, 0});
    EXPECT_TRUE(gs->isTimeStoped);
    EXPECT_FALSE(gs->isGameComplete) << "still moving";
    eng::Prefs::SetTransientFloat("CarSpeed", 0.5f);
    e.Frame(0.02f);
    e.Frame(0.02f);
    EXPECT_TRUE(gs->isGameComplete);
    EXPECT_FALSE(z) << "the zone is gone after completing";
}

TEST_F(ParkingTest, LeavingReleasesTheClockEvenWithTheOtherColliderStillInside) {
    eng::Prefs::SetTransientFloat("CarSpeed", 12);
    MoveCar({0, 0, 0});
    ASSERT_TRUE(gs->isTimeStoped);
    // The zone ends at z 7. The collider at +1.5 now spans 8.75 to 11.25 and is out, while the one
    // at -1.5 spans 5.75 to 8.25 and still overlaps.
    MoveCar({0, 0, 8.5f});  // the rear collider is out, the front one still in
    EXPECT_FALSE(gs->isTimeStoped);
}

TEST_F(ParkingTest, PointZonesOnlyHoldAndAnEndedLevelIsNotCompletedAgain) {
    eng::GameObject* point = MakeZone("point", {0, 0, 60});
    e.Frame(0.02f);
    MoveCar({0, 0, 60});
    // A full second, far longer than a destination needs to complete.
    for (int i = 0; i < 50; ++i) e.Frame(0.02f);
    EXPECT_TRUE(gs->isTimeStoped);
    EXPECT_FALSE(gs->isGameComplete);
    EXPECT_TRUE(point->ActiveSelf());
    MoveCar({0, 0, -40});
    gs->ShowGameOverDialog();
    // With this flag cleared, the zone has to know by other means that the level is over.
    gs->isGameComplete = false;  // Home and Restart clear it before the scene goes
    MoveCar({0, 0, 0});
    for (int i = 0; i < 10; ++i) e.Frame(0.02f);
    EXPECT_TRUE(gs->isTimeStoped);
    EXPECT_TRUE(zone->ActiveSelf());
    EXPECT_FALSE(gs->HasCompleted());
}

}  // namespace
