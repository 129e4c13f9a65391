/*
 * Drives a simulated truck with keys and on-screen controls, then checks the speed, heading, wheel
 * angle and position that come out. Most tests start from the Driving fixture, which has already
 * let the truck settle for half a second, then set inputs, run frames and read the controller or
 * the transform. An input stays held until it is released, and SpeedUpTo lets go of the throttle
 * when it returns, so a test that wants to keep its speed must press W again. Results of the
 * physics are mostly checked against ranges, not exact values.
 */
#include <gtest/gtest.h>

#include "DrivingFixture.h"
#include "platform/packages/vehicle/ControlSettings.h"
#include "platform/packages/vehicle/PedalControls.h"

using namespace eng;
using namespace physics_test;

TEST(VehicleController, AcceleratesToItsTopSpeedAndNoFurther) {
    Driving d;
    EXPECT_LT(d.vc->SpeedKmh(), 0.05f);
    Input::SetKey(Key::W, true);
    RunFor(d.e, 10);
    // A loaded truck: about 1.3 m/s^2, so some 45 km/h after 10 s.
    EXPECT_GT(d.vc->SpeedKmh(), 40.f);
    EXPECT_LT(d.vc->SpeedKmh(), 52.f);
    RunFor(d.e, 40);
    EXPECT_GT(d.vc->SpeedKmh(), d.vc->maxSpeed - 5);
    EXPECT_LT(d.vc->SpeedKmh(), d.vc->maxSpeed + 0.5f);
    // Straight all along.
    EXPECT_LT(std::fabs(d.truck.root->transform().Position().x), 0.5f);
}

TEST(VehicleController, SteersRightAndLeftWithLessLockAtSpeed) {
    Driving d;
    // Steering is tried on a moving truck, since wheels turned at standstill would not change the
    // heading.
    d.SpeedUpTo(25);
    Input::SetKey(Key::W, true);
    Input::SetKey(Key::D, true);
    RunFor(d.e, 2);
    EXPECT_GT(d.Yaw(), 15.f);
    EXPECT_GT(d.truck.root->transform().Position().x, 1.f);
    Input::SetKey(Key::D, false);
    Input::SetKey(Key::A, true);
    // The heading at the moment of switching sides is the reference: the truck already points
    // right, so the left turn is measured as a change from there.
    const float yaw = d.Yaw();
    RunFor(d.e, 3);
    EXPECT_LT(d.Yaw(), yaw - 15.f);
    Input::SetKey(Key::A, false);
    d.SpeedUpTo(70);
    Input::SetKey(Key::D, true);
    RunFor(d.e, 1);
    // 6 m/s^2 of turn at ~19 m/s on a 5.2 m wheelbase: about 5 degrees of lock.
    EXPECT_LT(d.vc->SteerAngle(), 6.f);
    // Lock is roughly wheelbase times turn acceleration over speed squared: 5.2 * 6 / 19² is about
    // 0.086 rad, or 5 degrees, which lies inside the two bounds.
    EXPECT_GT(d.vc->SteerAngle(), 3.5f);
    // The truck stays on its wheels and on the road.
    const Vector3 up = d.truck.root->transform().Up();
    EXPECT_GT(up.y, 0.99f);
    for (auto* w : d.truck.wheels) EXPECT_TRUE(w->IsGrounded());
}

// Full lock on a key: at speed the wheels take longer to get there, so a tap steers a little,
// and they come back to straight quicker than they went.
TEST(VehicleController, SteeringRateFollowsSpeed) {
    struct Case {
        float kmh;
        float minTime, maxTime;  // s from straight to full lock
    };
    for (const Case c : {Case{0, 0.6f, 0.8f}, Case{50, 0.6f, 0.8f}}) {
        SCOPED_TRACE(c.kmh);
        Driving d;
        if (c.kmh > 0) d.SpeedUpTo(c.kmh);
        // Holds the speed while the wheels turn; the standstill case leaves the throttle alone.
        Input::SetKey(Key::W, c.kmh > 0);
        Input::SetKey(Key::D, true);
        d.e.Frame(0.02f);
        // Counts the frames in which the angle grew, the one above included. The frame that ends
        // the loop adds nothing and is not counted, so 35 growing frames give 0.7 s. A ramp that
        // never ends stops at 200 frames, 4 s, and fails the upper bound.
        int frames = 1;
        float last = d.vc->SteerAngle();
        for (; frames < 200; ++frames) {
            d.e.Frame(0.02f);
            if (d.vc->SteerAngle() <= last + 1e-4f) break;
            last = d.vc->SteerAngle();
        }
        const float rampTime = 0.02f * float(frames);
        EXPECT_GE(rampTime, c.minTime);
        EXPECT_LE(rampTime, c.maxTime);
        Input::SetKey(Key::D, false);
        int back = 0;
        while (d.vc->SteerAngle() > 0 && back < 200) d.e.Frame(0.02f), ++back;
        EXPECT_LT(0.02f * float(back), rampTime / 2);
        // Key state lives outside the fixture, so the throttle is let go before the next case
        // builds its own truck.
        Input::SetKey(Key::W, false);
    }
}

TEST(VehicleController, BrakesToAStopAndHolds) {
    for (Key pedal : {Key::Space, Key::S}) {
        SCOPED_TRACE(pedal == Key::Space ? "hand brake" : "brake");
        Driving d;
        d.SpeedUpTo(60);
        const Vector3 from = d.truck.root->transform().Position();
        // The pedal is held just until the truck has all but stopped, because S held on at
        // standstill would start reversing.
        Input::SetKey(pedal, true);
        int frames = 0;
        while (d.vc->ForwardSpeed() > 0.05f && frames < 500) d.e.Frame(0.02f), ++frames;
        // Heavy: 4.5 to 6 m/s^2, some 25 to 32 m from 60 km/h.
        const float distance = glm::length(d.truck.root->transform().Position() - from);
        // 60 km/h is 16.7 m/s, and 16.7² / (2 * 4.5) is about 31 m; the bounds leave some room on
        // both sides.
        EXPECT_GT(distance, 20.f);
        EXPECT_LT(distance, 35.f);
        Input::SetKey(pedal, false);
        // Taken after the pedal is released, so the next three seconds show that the truck stays
        // put with no input.
        const Vector3 stopped = d.truck.root->transform().Position();
        RunFor(d.e, 3);
        EXPECT_LT(glm::length(d.truck.root->transform().Position() - stopped), 0.05f);
    }
}

TEST(VehicleController, ReversesByBrakingAtStandstillOrInReverseGear) {
    struct Case {
        const char* name;
        bool pedals;
        int direction;
        bool throttlePedal;
        float least, most;  // forward speed after 3 s, m/s
    };
    for (const Case& c : {Case{"keyboard brake", false, 1, false, -5.f, -1.f},
                          Case{"throttle pedal in reverse gear", true, -1, true, -5.f, -1.f},
                          Case{"brake pedal never reverses", true, 1, false, -0.01f, 0.01f}}) {
        SCOPED_TRACE(c.name);
        Driving d;
        // Made for the keyboard case as well, so the S key is tested with idle on-screen pedals
        // present.
        GameObject* ui = d.e.CreateObject("Controls");
        auto* pedals = ui->AddComponent<PedalControls>();
        pedals->pedalDirection = c.direction;
        if (!c.pedals)
            Input::SetKey(Key::S, true);
        else if (c.throttlePedal)
            pedals->ThrottleDown();
        else
            pedals->BrakeDown();
        RunFor(d.e, 3);
        EXPECT_GE(d.vc->ForwardSpeed(), c.least);
        EXPECT_LE(d.vc->ForwardSpeed(), c.most);
        // Cases that must reverse have a negative upper bound. Their input is still held, so the
        // longer run goes on gaining speed backwards; SpeedKmh is compared as a positive figure.
        if (c.most < 0) {
            RunFor(d.e, 15);  // reversing tops out slowly
            EXPECT_LT(d.vc->SpeedKmh(), d.vc->maxReverseSpeed + 0.5f);
            EXPECT_GT(d.vc->SpeedKmh(), d.vc->maxReverseSpeed - 4);
        }
    }
}

TEST(VehicleController, ParkedLoadedTruckHoldsOnTenDegreeSlope) {
    ScopedPrefs prefs;
    Engine e;
    Slope(e, 10);
    const Quaternion q = math::Euler(Vector3(10, 0, 0));
    // Rotating the rest height by the slope's tilt sets the truck off along the ground's normal,
    // with its wheels parallel to the surface.
    Truck t = MakeTruck(e, q * Vector3(0, Truck::RestHeight(), 0), q);
    VehicleController* vc = AddController(t);
    t.body->SetSleepThreshold(0);  // hold by the brakes alone, not by sleeping
    RunFor(e, 2);
    const Vector3 parked = t.root->transform().Position();
    Vector3 last = parked;
    float largestStep = 0;
    for (int i = 0; i < 500; ++i) {
        e.Frame(0.02f);
        // The distance from the start would miss a truck that shakes and ends where it began, so
        // the largest single-frame step is kept too.
        largestStep = std::max(largestStep, glm::length(t.root->transform().Position() - last));
        last = t.root->transform().Position();
    }
    EXPECT_LT(glm::length(last - parked), 0.01f);
    EXPECT_LT(largestStep, 1e-5f);
    EXPECT_EQ(vc->Motor(), 0.f);
    EXPECT_EQ(vc->Braking(), 1.f);
}

TEST(VehicleController, ResetUprightStandsItOnItsWheelsWhateverItsSpeed) {
    Driving d;
    d.SpeedUpTo(20);
    Transform& t = d.truck.root->transform();
    // Knocked onto its side, heading 30 degrees, still sliding.
    t.SetPositionAndRotation(t.Position() + Vector3(0, 1.2f, 0), math::Euler(Vector3(10, 30, 90)));
    d.e.Frame(0.02f);
    // Without this speed the zero velocities checked after the reset would prove nothing.
    ASSERT_GT(glm::length(d.truck.body->Velocity()), 3.f);
    // Position and heading are read after the frame, which has moved the truck, and directly
    // before the reset. No frame runs between the reset and the checks, so gravity cannot blur
    // them.
    const Vector3 before = t.Position();
    const float heading = t.EulerAngles().y;
    d.vc->ResetUpright();
    EXPECT_NEAR(t.Position().y, before.y + 1, 1e-4f);
    EXPECT_NEAR(t.Position().x, before.x, 1e-4f);
    EXPECT_NEAR(t.EulerAngles().x, 0.f, 1e-3f);
    EXPECT_NEAR(t.EulerAngles().z, 0.f, 1e-3f);
    EXPECT_NEAR(t.EulerAngles().y, heading, 1e-3f);
    EXPECT_EQ(d.truck.body->Velocity(), Vector3(0));
    EXPECT_EQ(d.truck.body->AngularVelocity(), Vector3(0));
    RunFor(d.e, 3);
    EXPECT_GT(t.Up().y, 0.999f);
    for (auto* w : d.truck.wheels) EXPECT_TRUE(w->IsGrounded());
}

TEST(VehicleController, OnScreenWheelAndButtonsSteer) {
    Driving d;
    GameObject* ui = d.e.CreateObject("Controls");
    auto* pedals = ui->AddComponent<PedalControls>();
    auto* settings = ui->AddComponent<ControlSettings>();
    // Button scheme: full lock while held, back to straight after.
    pedals->RightDown();
    // Longer than the 0.6 to 0.8 s the wheels need to reach full lock at standstill.
    RunFor(d.e, 1.5f);
    EXPECT_FLOAT_EQ(d.vc->SteerAngle(), d.vc->maxSteerAngle);
    pedals->RightUp();
    RunFor(d.e, 1.5f);
    EXPECT_FLOAT_EQ(d.vc->SteerAngle(), 0.f);
    // Wheel scheme: the wheel's angle goes straight to the road wheels, up to the lock.
    settings->steeringWheelMode = true;
    pedals->RightDown();  // buttons are not read in this scheme
    // The opposite side to the held button, so a button still being read would show in the result.
    pedals->SetWheelAngle(-20);
    RunFor(d.e, 1.5f);
    EXPECT_FLOAT_EQ(d.vc->SteerAngle(), -20.f);
    pedals->SetWheelAngle(200);
    RunFor(d.e, 1.5f);
    EXPECT_FLOAT_EQ(d.vc->SteerAngle(), d.vc->maxSteerAngle);
    // Hidden controls let go of everything.
    pedals->ThrottleDown();
    // Throttle, right button and a wheel angle of 200 are all still set here, so the zeros below
    // come from hiding the controls.
    ui->SetActive(false);
    RunFor(d.e, 1.f);
    EXPECT_EQ(d.vc->Motor(), 0.f);
    EXPECT_FLOAT_EQ(d.vc->SteerAngle(), 0.f);
}

TEST(VehicleController, OnlyTheDrivenVehicleTakesTheControls) {
    Driving d;
    Truck other = MakeTruck(d.e, Vector3(10, Truck::RestHeight(), 0));
    VehicleController* second = AddController(other);
    GameObject* rig = d.e.CreateObject("CameraRig");
    auto* cam = rig->AddComponent<DrivingCamera>();
    // Aiming the camera at the second truck makes that one the driven vehicle, though the first
    // was there before it.
    cam->SetCameraTarget(other.root);
    EXPECT_TRUE(second->IsDriven());
    EXPECT_FALSE(d.vc->IsDriven());
    Input::SetKey(Key::W, true);
    RunFor(d.e, 3);
    EXPECT_GT(second->SpeedKmh(), 10.f);
    EXPECT_LT(d.vc->SpeedKmh(), 0.1f);
    // Hand-over: the driven vehicle is hidden, the other takes the controls and the camera.
    other.root->SetActive(false);
    // W is still held from before, so the first truck pulls away without a new key press.
    RunFor(d.e, 2);
    EXPECT_TRUE(d.vc->IsDriven());
    EXPECT_GT(d.vc->SpeedKmh(), 5.f);
    EXPECT_EQ(cam->target.Get(), &d.truck.root->transform());
}

TEST(VehicleController, LosingAWheelMidDriveIsNoCrash) {
    Driving d;
    d.SpeedUpTo(20);
    d.e.Destroy(&d.truck.wheels[1]->gameObject());
    Input::SetKey(Key::W, true);
    RunFor(d.e, 2);
    // Counted through the hierarchy, because the fixture's own wheel array still has an entry for
    // the destroyed wheel.
    EXPECT_EQ(d.truck.root->GetComponentsInChildren<WheelCollider>().size(), 3u);
    EXPECT_GT(d.vc->SpeedKmh(), 5.f);
}
