// The six garage vehicles in the gameplay scene: the stored choice is the one driven, with the
// mission rigs on it; each drives as its stat bars in the garage say; its lamps follow what it
// does and the dashboard's switches.
#include <gtest/gtest.h>

#include <cmath>

#include "core/FindTagged.h"
#include "level/FinalSelectedBus.h"
#include "level/LevelFixture.h"
#include "missions/troops_cargo/LooseCargo.h"
#include "platform/packages/vehicle/DrivingCamera.h"
#include "platform/packages/vehicle/DrivingInput.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelHit.h"
#include "platform/render/Light.h"
#include "vehicle/DashBoardControls.h"

namespace {

constexpr int kVehicles = 6;

// The garage's stat bars (strength, speed, handling, acceleration) of vehicles 1..6.
struct Stats {
    float strength, speed, handling, acceleration;
};
constexpr Stats kStats[kVehicles] = {{0.85f, 0.45f, 0.4f, 0.4f},  {0.9f, 0.5f, 0.45f, 0.45f},
                                     {0.65f, 0.55f, 0.5f, 0.5f},  {0.7f, 0.65f, 0.55f, 0.6f},
                                     {0.5f, 0.85f, 0.85f, 0.85f}, {0.55f, 0.95f, 0.9f, 0.95f}};

struct Gameplay : FreshGameplay {
    explicit Gameplay(int vehicle, int level = 1) {
        test_support::ResetGameServices();
        eng::Prefs::SetInt("Selected Bus", vehicle);
        Load(level);
    }
    GameplayScript& gs() { return *GameplayScript::gsh; }
    void Start() {
        for (const char* op : {"okButtonClicked", "StartEngine"})
            for (eng::Button* b : engine.FindObjectsOfType<eng::Button>())
                for (auto& binding : b->onClick)
                    if (binding.operation == op && b->IsActiveAndEnabled()) b->Click();
        engine.Frame(0.02f);
    }
    eng::VehicleController& Vc() { return *gs().BUS->GetComponent<eng::VehicleController>(); }
    void Drive(const eng::DriverInput& in, int frames) {
        for (int i = 0; i < frames; ++i) {
            Vc().DriveBy(in);
            engine.Frame(0.02f);
        }
    }
    // Puts the vehicle on open ground far from every level, heading north, at rest.
    void ToOpenGround() {
        eng::GameObject* v = gs().BUS.Get();
        v->transform().SetPosition({1200, 1.5f, -1500});
        v->transform().SetEulerAngles({0, 0, 0});
        v->GetComponent<eng::Rigidbody>()->SetVelocity({0, 0, 0});
        v->GetComponent<eng::Rigidbody>()->SetAngularVelocity({0, 0, 0});
        Drive({}, 60);
    }
};

TEST(GarageVehicles, TheStoredChoiceIsDrivenWithTheMissionRigsOnIt) {
    for (int n = 1; n <= kVehicles; ++n) {
        SCOPED_TRACE("vehicle " + std::to_string(n));
        Gameplay g(n, n % 2 ? 3 : 8);  // the cargo levels
        auto& list = FinalSelectedBus::Sbh->Vehicles;
        ASSERT_EQ(list.size(), size_t(kVehicles + 1));
        eng::GameObject* chosen = list[size_t(n)].Get();
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(g.gs().BUS.Get(), chosen);
        EXPECT_EQ(g.gs().truck.Get(), chosen) << "the body the level releases";
        for (int k = 1; k <= kVehicles; ++k) EXPECT_EQ(list[size_t(k)]->ActiveSelf(), k == n) << k;
        g.Start();
        EXPECT_EQ(g.engine.Get<eng::DrivingInput>().Driven(), &g.Vc());
        EXPECT_EQ(g.engine.FindObjectOfType<eng::DrivingCamera>()->target.Get(), &chosen->transform());
        EXPECT_FALSE(g.Vc().Body()->IsKinematic()) << "released by the engine start";
        // The rigs ride on it, their colliders part of its body.
        EXPECT_NE(FindTaggedInTree(chosen, "arrow"), nullptr);
        EXPECT_NE(FindTaggedInTree(chosen, "point"), nullptr) << "the cargo marker loading points see";
        EXPECT_NE(FindTaggedInTree(chosen, "1"), nullptr) << "the troops' climbing trigger";
        for (eng::GameObject* cargo : {g.gs().drums.Get(), g.gs().woodlogs.Get()}) {
            ASSERT_NE(cargo, nullptr);
            // A load once shown rides loose on its mount, out of the vehicle's tree.
            auto* loose = cargo->GetComponent<LooseCargo>();
            ASSERT_NE(loose, nullptr);
            const eng::GameObject* mount = loose->Mount() ? loose->Mount() : cargo;
            EXPECT_TRUE(mount->transform().IsChildOf(chosen->transform()));
        }
        eng::GameObject* wall = g.gs().sidecollider_1truck.Get();
        ASSERT_NE(wall, nullptr);
        wall->SetActive(true);
        g.engine.Frame(0.02f);
        EXPECT_EQ(wall->GetComponent<eng::Collider>()->attachedRigidbody(), g.Vc().Body());
        EXPECT_EQ(g.gs().brakeslights.Get(), &chosen->transform().Find("Lights/BrakeLights")->gameObject());
    }
}

// Measured on open ground: mass, the time to 40 km/h, the speed after a long pull and the
// turning circle at walking pace on full lock.
struct Handling {
    float mass = 0, timeTo40 = 0, topSpeed = 0, turnRadius = 0;
};

Handling Measure(int n) {
    Gameplay g(n);
    g.Start();
    g.ToOpenGround();
    Handling h;
    h.mass = g.Vc().Body()->Mass();
    eng::DriverInput full;
    full.throttle = 1;
    int frames = 0;
    while (g.Vc().SpeedKmh() < 40 && frames < 1500) {
        g.Drive(full, 1);
        ++frames;
    }
    h.timeTo40 = float(frames) * 0.02f;
    g.Drive(full, 1200);
    h.topSpeed = g.Vc().SpeedKmh();
    // Slow down, then circle on full lock holding about 12 km/h.
    eng::DriverInput stop;
    stop.brake = 1;
    while (g.Vc().SpeedKmh() > 12) g.Drive(stop, 1);
    float yaw = 0, distance = 0;
    for (int i = 0; i < 400; ++i) {
        eng::DriverInput turn;
        turn.steer = 1;
        turn.throttle = g.Vc().SpeedKmh() < 12 ? 0.5f : 0.f;
        const eng::Vector3 before = g.gs().BUS->transform().Position();
        const float heading = g.gs().BUS->transform().EulerAngles().y;
        g.Drive(turn, 1);
        if (i < 200) continue;  // the steering settles first
        const eng::Vector3 after = g.gs().BUS->transform().Position();
        distance += glm::length(eng::Vector2(after.x - before.x, after.z - before.z));
        yaw += std::abs(eng::math::DeltaAngle(heading, g.gs().BUS->transform().EulerAngles().y));
    }
    h.turnRadius = distance / std::max(yaw * eng::math::kDeg2Rad, 1e-3f);
    return h;
}

TEST(GarageVehicles, EachDrivesAsItsStatBarsSay) {
    Handling h[kVehicles];
    for (int n = 1; n <= kVehicles; ++n) {
        h[n - 1] = Measure(n);
        SCOPED_TRACE("vehicle " + std::to_string(n));
        EXPECT_LT(h[n - 1].timeTo40, 29.f) << "every vehicle gets going";
    }
    // Wherever two bars differ clearly, the measured figures differ the same way.
    for (int a = 0; a < kVehicles; ++a)
        for (int b = 0; b < kVehicles; ++b) {
            SCOPED_TRACE("vehicles " + std::to_string(a + 1) + " and " + std::to_string(b + 1));
            if (kStats[a].strength > kStats[b].strength + 0.04f) {
                EXPECT_GT(h[a].mass, h[b].mass);
            }
            if (kStats[a].acceleration > kStats[b].acceleration + 0.04f) {
                EXPECT_LT(h[a].timeTo40, h[b].timeTo40);
            }
            if (kStats[a].speed > kStats[b].speed + 0.04f) {
                EXPECT_GT(h[a].topSpeed, h[b].topSpeed);
            }
            if (kStats[a].handling > kStats[b].handling + 0.04f) {
                EXPECT_LT(h[a].turnRadius, h[b].turnRadius);
            }
        }
    for (int n = 0; n < kVehicles; ++n)
        std::printf("vehicle %d: %.0f kg, 0-40 km/h %.1f s, %.0f km/h after 24 s, turning radius %.1f m\n",
                    n + 1, h[n].mass, h[n].timeTo40, h[n].topSpeed, h[n].turnRadius);
}

// Each tyre mesh is where its wheel is: the front ones steer with the road wheels, all of them
// roll, and none sinks into the ground.
TEST(GarageVehicles, TyresSteerAndRollWithTheirWheels) {
    for (int n : {1, 3, 5}) {
        SCOPED_TRACE("vehicle " + std::to_string(n));
        Gameplay g(n);
        g.Start();
        g.ToOpenGround();
        eng::DriverInput turn;
        turn.throttle = 0.5f;
        turn.steer = 1;
        g.Drive(turn, 100);
        eng::VehicleController& vc = g.Vc();
        ASSERT_GE(vc.wheels.size(), 4u);
        EXPECT_GT(vc.SteerAngle(), 10.f);
        const eng::Quaternion body = g.gs().BUS->transform().Rotation();
        for (const eng::VehicleWheel& w : vc.wheels) {
            ASSERT_TRUE(w.mesh) << w.collider->gameObject().Name();
            const eng::Quaternion local = glm::inverse(body) * w.mesh->Rotation();
            const eng::Vector3 axle = local * eng::Vector3(1, 0, 0);  // the tyre turns about its x
            const float yaw = glm::degrees(std::atan2(-axle.z, axle.x));
            EXPECT_NEAR(yaw, w.steer ? vc.SteerAngle() : 0.f, 1.f) << w.collider->gameObject().Name();
            EXPECT_GT(std::abs(w.collider->Rpm()), 5.f) << "rolling";
            eng::WheelHit hit;
            ASSERT_TRUE(w.collider->GetGroundHit(hit));
            EXPECT_NEAR(w.mesh->Position().y - hit.point.y, w.collider->radius, 0.03f);
        }
    }
}

TEST(GarageVehicles, LampsFollowTheDrivingAndTheDashboard) {
    for (int n : {1, 3, 6}) {
        SCOPED_TRACE("vehicle " + std::to_string(n));
        Gameplay g(n, 3);  // a night level
        g.Start();
        g.ToOpenGround();
        eng::Transform& v = g.gs().BUS->transform();
        auto lit = [&](const char* path) { return v.Find(path)->gameObject().ActiveInHierarchy(); };
        eng::DriverInput go;
        go.throttle = 1;
        g.Drive(go, 100);
        EXPECT_FALSE(lit("Lights/BrakeLights"));
        EXPECT_FALSE(lit("Lights/ReverseLights"));
        eng::DriverInput stop;
        stop.brake = 1;
        g.Drive(stop, 5);
        EXPECT_TRUE(lit("Lights/BrakeLights"));
        g.Drive(stop, 300);
        eng::DriverInput back;
        back.throttle = 1;
        back.reverseGear = true;
        g.Drive(back, 60);
        EXPECT_TRUE(lit("Lights/ReverseLights"));
        EXPECT_FALSE(lit("Lights/BrakeLights"));
        // The headlights are on at night and their beam is a spot light on the road ahead.
        EXPECT_TRUE(lit("Lights/FrontLight"));
        auto* beam = v.Find("Lights/FrontLight/Beam")->gameObject().GetComponent<eng::Light>();
        ASSERT_NE(beam, nullptr);
        EXPECT_EQ(beam->type, eng::LightType::Spot);
        EXPECT_TRUE(beam->IsActiveAndEnabled());
        EXPECT_GT(glm::dot(beam->Direction(), v.Forward()), 0.9f);
        auto* dash = g.engine.FindObjectOfType<DashBoardControls>(true);
        ASSERT_NE(dash, nullptr);
        dash->frontLightoff();
        EXPECT_FALSE(beam->IsActiveAndEnabled());
        // Indicators and hazard lights are this vehicle's.
        dash->LeftIndicatorClicked();
        EXPECT_TRUE(lit("Lights/IndicatorL"));
        EXPECT_FALSE(lit("Lights/IndicatorR"));
        dash->neutralStart();
        EXPECT_TRUE(lit("Lights/IndicatorL"));
        EXPECT_TRUE(lit("Lights/IndicatorR"));
        dash->neutralStop();
        EXPECT_FALSE(lit("Lights/IndicatorL"));
        EXPECT_FALSE(lit("Lights/IndicatorR"));
    }
}

}  // namespace
