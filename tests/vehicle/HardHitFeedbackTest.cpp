// A hard hit of the driven truck (head on into a wall above 20 km/h) thuds, shakes the camera and
// vibrates, once per hit; a slow bump, the ground and a vehicle that is not driven do not.
#include <gtest/gtest.h>

#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/packages/vehicle/DrivingFixture.h"
#include "vehicle/HardHitFeedback.h"
#include "vehicle/cameras/CameraShake.h"

using namespace eng;
using namespace physics_test;

namespace {

struct HitRig {
    Driving d;
    HardHitFeedback* feedback = d.truck.root->AddComponent<HardHitFeedback>();
    AudioSource* thud = nullptr;
    CameraShake* shake = d.e.CreateObject("Camera")->AddComponent<CameraShake>();

    HitRig() {
        GameObject* sound = d.e.CreateObject("HitSound");
        sound->transform().SetParent(&d.truck.root->transform());
        thud = sound->AddComponent<AudioSource>();
        feedback->thud = thud;
        Device::Reset();
    }
    // A wall across the way 90 m ahead, driven into at this speed with the pedal let go.
    void HitWallAt(float kmh) {
        Box(d.e, "Wall", Vector3(0, 2, 90), Vector3(30, 4, 1));
        d.SpeedUpTo(kmh);
        RunFor(d.e, 12);
    }
};

TEST(HardHitFeedback, AHitAboveTheLeastSpeedThudsShakesAndVibratesOnce) {
    struct Case {
        float kmh;
        bool hit;
    };
    for (const Case c : {Case{35, true}, Case{12, false}}) {
        SCOPED_TRACE(c.kmh);
        HitRig r;
        RunFor(r.d.e, 1);
        EXPECT_EQ(r.feedback->Hits(), 0) << "standing on the ground is no hit";
        r.HitWallAt(c.kmh);
        EXPECT_EQ(r.feedback->Hits(), c.hit ? 1 : 0);
        EXPECT_EQ(Device::VibrationCount(), c.hit ? 1 : 0);
        EXPECT_EQ(AudioRecorder::Current().Count(AudioQuery(AudioEventKind::Play)), c.hit ? 1 : 0);
        EXPECT_LT(r.d.vc->SpeedKmh(), 8.f) << "the wall stopped it";
    }
}

TEST(HardHitFeedback, TheShakeStartsAtTheHitAndAVehicleNotDrivenStaysQuiet) {
    HitRig r;
    Box(r.d.e, "Wall", Vector3(0, 2, 90), Vector3(30, 4, 1));
    r.d.SpeedUpTo(35);
    int frames = 0;
    while (r.feedback->Hits() == 0 && frames++ < 300) r.d.e.Frame(0.02f);
    ASSERT_EQ(r.feedback->Hits(), 1);
    r.d.e.Frame(0.02f);
    EXPECT_TRUE(r.shake->Shaking());
    RunFor(r.d.e, 1);
    EXPECT_FALSE(r.shake->Shaking()) << "a short shake";

    // Another truck takes the controls; the first one, rolling into the wall again, is not driven.
    Truck other = MakeTruck(r.d.e, Vector3(20, Truck::RestHeight(), 0));
    AddController(other)->TakeControl();
    Transform& t = r.d.truck.root->transform();
    t.SetPosition(t.Position() - Vector3(0, 0, 20));
    r.d.truck.root->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 0, 12));
    RunFor(r.d.e, 2);
    EXPECT_EQ(r.feedback->Hits(), 1);
}

}  // namespace
