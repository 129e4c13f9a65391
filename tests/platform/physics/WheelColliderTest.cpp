#include <gtest/gtest.h>

#include "TruckFixture.h"

using namespace eng;
using namespace physics_test;

namespace {
float Yaw(const GameObject* g) {
    return math::DeltaAngle(0, g->transform().EulerAngles().y);
}
// Degrees between two rotations, precise for tiny ones.
float Turned(const Quaternion& a, const Quaternion& b) {
    const Quaternion d = glm::conjugate(a) * b;
    return 2.f * std::asin(std::min(1.f, glm::length(Vector3(d.x, d.y, d.z)))) * math::kRad2Deg;
}
}  // namespace

TEST(WheelCollider, RestsWhereItsSpringsCarryTheWeight) {
    for (bool sphere : {false, true}) {
        SCOPED_TRACE(sphere ? "sphere cast" : "ray cast");
        Engine e;
        GameObject* ground = Ground(e);
        Truck t = MakeTruck(e, Vector3(0, Truck::RestHeight() + 0.2f, 0));
        for (auto* w : t.wheels) w->sphereCast = sphere;
        RunFor(e, 4.f);
        for (WheelCollider* w : t.wheels) {
            ASSERT_TRUE(w->IsGrounded());
            // A quarter of the weight each (the centre of mass is midway): half the travel.
            EXPECT_NEAR(w->Compression(), 0.5f * Truck::kTravel, 0.01f);
            EXPECT_NEAR(w->SprungMass(), Truck::kMass / 4, 0.03f * Truck::kMass / 4);
            WheelHit hit;
            ASSERT_TRUE(w->GetGroundHit(hit));
            EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
            EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
            EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
            EXPECT_NEAR(hit.force, Truck::kMass / 4 * 9.81f, 0.03f * Truck::kMass / 4 * 9.81f);
            Vector3 centre;
            Quaternion spin;
            w->GetWorldPose(centre, spin);
            EXPECT_NEAR(centre.y, Truck::kRadius, 2e-3f);
        }
        EXPECT_NEAR(t.root->transform().Position().y, Truck::RestHeight(), 0.01f);
    }
}

TEST(WheelCollider, BrakedTruckOnTenDegreeSlopeHoldsStillWithoutJitter) {
    // Whether or not the body may sleep: the tyres alone must hold it.
    for (float sleep : {0.005f, 0.f}) {
        SCOPED_TRACE(sleep > 0 ? "may sleep" : "never sleeps");
        Engine e;
        Slope(e, 10);
        const Quaternion q = math::Euler(Vector3(10, 0, 0));
        Truck t = MakeTruck(e, q * Vector3(0, Truck::RestHeight(), 0), q);
        t.body->SetSleepThreshold(sleep);
        for (auto* w : t.wheels) w->brakeTorque = 15000;
        RunFor(e, 2.f);  // settle on the springs
        const Vector3 parked = t.root->transform().Position();
        const Quaternion parkedRot = t.root->transform().Rotation();
        Vector3 last = parked;
        float largestStep = 0;
        for (int i = 0; i < 500; ++i) {
            e.Frame(0.02f);
            const Vector3 p = t.root->transform().Position();
            largestStep = std::max(largestStep, glm::length(p - last));
            last = p;
        }
        EXPECT_LT(glm::length(last - parked), 0.01f);
        EXPECT_LT(largestStep, 1e-5f);
        EXPECT_LT(Turned(t.root->transform().Rotation(), parkedRot), 0.01f);
        for (auto* w : t.wheels) EXPECT_NEAR(w->Rpm(), 0.f, 0.01f);
    }
}

TEST(WheelCollider, RollsDownTheSlopeWithoutBrakes) {
    Engine e;
    Slope(e, 10);
    const Quaternion q = math::Euler(Vector3(10, 0, 0));
    Truck t = MakeTruck(e, q * Vector3(0, Truck::RestHeight(), 0), q);
    RunFor(e, 3.f);
    // Free wheels: about g sin(10 deg) less a little rolling resistance, so ~5 m/s after 3 s.
    const Vector3 v = t.body->Velocity();
    EXPECT_GT(v.z, 4.f);
    EXPECT_LT(std::fabs(v.x), 0.05f);
    // The wheels roll with the road: rpm = speed / circumference * 60.
    const float rolling = glm::length(v) / (2 * math::kPi * Truck::kRadius) * 60.f;
    for (auto* w : t.wheels) EXPECT_NEAR(w->Rpm(), rolling, 0.03f * rolling);
}

TEST(WheelCollider, MotorDrivesSteeringTurnsBrakesStop) {
    Engine e;
    Ground(e);
    Truck t = MakeTruck(e, Vector3(0, Truck::RestHeight(), 0));
    RunFor(e, 1.f);
    for (int i : {2, 3}) t.wheels[size_t(i)]->motorTorque = 4000;  // rear drive
    RunFor(e, 5.f);
    const float speed = t.body->Velocity().z;
    // 2 x 4000 N m / 0.55 m = 14.5 kN on 8 t: 1.82 m/s^2, less 0.1 of rolling resistance.
    EXPECT_NEAR(speed, 5 * (2 * 4000 / Truck::kRadius / Truck::kMass - 0.0981f), 0.2f);
    EXPECT_LT(std::fabs(Yaw(t.root)), 0.1f);
    // Steer right: with a 5.2 m wheelbase the kinematic turn rate is v tan(15) / 5.2.
    for (int i : {0, 1}) t.wheels[size_t(i)]->steerAngle = 15;
    for (int i : {2, 3}) t.wheels[size_t(i)]->motorTorque = 0;
    RunFor(e, 0.5f);  // into the turn
    const float yaw0 = Yaw(t.root);
    const float turning = glm::length(t.body->Velocity());
    RunFor(e, 1.f);
    const float expected = turning * std::tan(15 * math::kDeg2Rad) / 5.2f * math::kRad2Deg;
    EXPECT_NEAR(Yaw(t.root) - yaw0, expected, 0.1f * expected);
    EXPECT_GT(t.root->transform().Position().x, 1.f);  // it went right
    // Brakes: stops within a few metres and stays stopped.
    for (auto* w : t.wheels) {
        w->steerAngle = 0;
        w->brakeTorque = 20000;
    }
    const Vector3 from = t.root->transform().Position();
    RunFor(e, 3.f);
    EXPECT_LT(glm::length(t.body->Velocity()), 0.01f);
    EXPECT_LT(glm::length(t.root->transform().Position() - from), 0.6f * speed * speed / (2 * 3.f));
}

TEST(WheelCollider, WheelInTheAirSpinsFreelyAndReportsNoGround) {
    Engine e;
    Ground(e);
    Truck t = MakeTruck(e, Vector3(0, 3, 0));
    t.body->SetIsKinematic(true);  // held up in the air
    WheelCollider* w = t.wheels[2];
    w->motorTorque = 200;
    RunFor(e, 0.5f);
    EXPECT_FALSE(w->IsGrounded());
    WheelHit hit;
    EXPECT_FALSE(w->GetGroundHit(hit));
    EXPECT_EQ(w->Compression(), 0.f);
    // I = m r^2 / 2 = 12.1 kg m^2: 200 N m for 0.5 s gives ~8.3 rad/s, less bearing drag.
    EXPECT_NEAR(w->AngularVelocity(), 200.f * 0.5f / 12.1f, 0.3f);
    Vector3 centre;
    Quaternion pose;
    w->GetWorldPose(centre, pose);
    EXPECT_NEAR(centre.y, 3 + Truck::kMountHeight - Truck::kTravel, 1e-3f);
    w->motorTorque = 0;
    w->brakeTorque = 1000;
    RunFor(e, 0.2f);
    EXPECT_EQ(w->Rpm(), 0.f);
}

TEST(WheelCollider, KinematicVehicleStillReadsTheRoad) {
    Engine e;
    Ground(e);
    Truck t = MakeTruck(e, Vector3(0, Truck::RestHeight(), 0));
    t.body->SetIsKinematic(true);
    for (int i = 0; i < 50; ++i) {
        t.body->MovePosition(t.root->transform().Position() + Vector3(0, 0, 0.1f));  // 5 m/s
        e.Frame(0.02f);
    }
    for (auto* w : t.wheels) {
        EXPECT_TRUE(w->IsGrounded());
        EXPECT_NEAR(w->Rpm(), 5.f / (2 * math::kPi * Truck::kRadius) * 60.f, 0.5f);
    }
}

TEST(WheelCollider, PushesTheDynamicBodyItStandsOn) {
    Engine e;
    Ground(e);
    // A raft that only moves up and down, with no gravity of its own, under the truck.
    GameObject* raft = Box(e, "Raft", Vector3(0, 2, 0), Vector3(6, 0.4f, 10), 2000);
    auto* raftBody = raft->GetComponent<Rigidbody>();
    raftBody->SetUseGravity(false);
    raftBody->SetConstraints(kFreezePositionX | kFreezePositionZ | kFreezeRotation);
    Truck t = MakeTruck(e, Vector3(0, 2.2f + Truck::RestHeight(), 0));
    RunFor(e, 0.5f);
    for (auto* w : t.wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, raft->GetComponent<Collider>());
    }
    // The truck's weight drives the raft down.
    EXPECT_LT(raftBody->Velocity().y, -1.f);
    EXPECT_LT(raft->transform().Position().y, 1.9f);
}

// A wheel's object turned away from the body (a wheel mesh spun with it, or a wheel placed at an
// angle) changes nothing: the suspension runs along the body's up and the wheel rolls along the
// body's forward, so the truck rests and drives as it does with straight wheel objects.
TEST(WheelCollider, SuspensionFollowsTheBodyNotTheWheelsOwnObject) {
    struct Run {
        float height = 0, x = 0, z = 0;
    };
    auto drive = [](const Vector3& wheelTurn) {
        Engine e;
        Ground(e);
        Truck t = MakeTruck(e, Vector3(0, Truck::RestHeight() + 0.2f, 0));
        for (auto* w : t.wheels) w->transform().SetLocalEulerAngles(wheelTurn);
        RunFor(e, 3.f);
        Run r;
        r.height = t.root->transform().Position().y;
        for (WheelCollider* w : t.wheels) {
            EXPECT_TRUE(w->IsGrounded());
            EXPECT_NEAR(w->Compression(), 0.5f * Truck::kTravel, 0.01f);
            Vector3 centre;
            Quaternion pose;
            w->GetWorldPose(centre, pose);
            EXPECT_NEAR(centre.y, Truck::kRadius, 5e-3f) << "the wheel stands on the ground";
        }
        for (int i = 0; i < 150; ++i) {
            for (size_t k = 2; k < 4; ++k) t.wheels[k]->motorTorque = 4000;
            // Spinning the wheel objects as they roll, as a wheel turner does.
            for (auto* w : t.wheels) w->transform().Rotate(Vector3(1, 0, 0), 7.f);
            RunFor(e, 0.02f);
        }
        r.x = t.root->transform().Position().x;
        r.z = t.root->transform().Position().z;
        return r;
    };
    const Run straight = drive(Vector3(0));
    EXPECT_GT(straight.z, 3.f) << "the motor drives it forward";
    for (Vector3 turn : {Vector3(90, 0, 0), Vector3(-135, 0, 0), Vector3(0, 0, 30)}) {
        SCOPED_TRACE(testing::Message() << "wheel objects turned by " << turn.x << ", " << turn.z);
        const Run r = drive(turn);
        EXPECT_NEAR(r.height, Truck::RestHeight(), 0.01f);
        EXPECT_NEAR(r.z, straight.z, 0.05f) << "rolls forward as far";
        EXPECT_NEAR(r.x, straight.x, 0.05f) << "and as straight";
    }
}
