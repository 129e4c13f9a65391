// "CarSpeed" is the driven vehicle's speed in km/h, written each physics step; a vehicle that
// is not driven leaves it alone, and a hand-over switches whose speed it is.
#include <gtest/gtest.h>

#include "platform/packages/vehicle/DrivingFixture.h"
#include "platform/store/Prefs.h"
#include "vehicle/SpeedReporter.h"

using namespace eng;
using namespace physics_test;

namespace {

TEST(SpeedReporter, WritesTheDrivenVehiclesSpeedAndFollowsAHandOver) {
    Driving d;
    d.truck.root->AddComponent<SpeedReporter>();
    Truck other = MakeTruck(d.e, Vector3(10, Truck::RestHeight(), 0));
    VehicleController* second = AddController(other);
    other.root->AddComponent<SpeedReporter>();
    GameObject* rig = d.e.CreateObject("CameraRig");
    rig->AddComponent<DrivingCamera>()->SetCameraTarget(other.root);
    RunFor(d.e, 0.1f);
    ASSERT_TRUE(second->IsDriven());
    EXPECT_LT(Prefs::GetFloat("CarSpeed", -1), 0.05f);
    EXPECT_GE(Prefs::GetFloat("CarSpeed", -1), 0.f) << "a standing vehicle writes its 0";

    Input::SetKey(Key::W, true);
    RunFor(d.e, 3);
    ASSERT_GT(second->SpeedKmh(), 10.f);
    EXPECT_NEAR(Prefs::GetFloat("CarSpeed"), second->SpeedKmh(), 0.05f * second->SpeedKmh())
        << "km/h of the driven one, not the standing one";

    // The driven vehicle is hidden: the other takes the controls and "CarSpeed" is its speed.
    other.root->SetActive(false);
    RunFor(d.e, 2);
    ASSERT_TRUE(d.vc->IsDriven());
    ASSERT_GT(d.vc->SpeedKmh(), 5.f);
    EXPECT_NEAR(Prefs::GetFloat("CarSpeed"), d.vc->SpeedKmh(), 0.05f * d.vc->SpeedKmh());
    Input::SetKey(Key::W, false);
}

// Pointed at a controller elsewhere (the reporter on a child object), it reports that one.
TEST(SpeedReporter, ReportsTheVehicleItIsGiven) {
    Driving d;
    GameObject* child = d.e.CreateObject("Speedometer");
    child->transform().SetParent(&d.truck.root->transform());
    auto* r = child->AddComponent<SpeedReporter>();
    r->vehicle = d.vc;
    d.SpeedUpTo(20);
    d.e.Frame(0.02f);
    EXPECT_NEAR(Prefs::GetFloat("CarSpeed"), d.vc->SpeedKmh(), 0.05f * d.vc->SpeedKmh());
}

}  // namespace
