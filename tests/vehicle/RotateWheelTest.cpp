// rotateWheel spins the object that carries its physical wheel: the wheel mesh below it turns
// as the wheel rolls, while the wheel keeps standing on the ground and rolling straight.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/TruckFixture.h"
#include "vehicle/rotateWheel.h"

using namespace eng;
using namespace physics_test;

namespace {

// Degrees turned about the local x axis from a to b, in (-180, 180].
float TurnAboutX(const Quaternion& a, const Quaternion& b) {
    const Quaternion d = glm::inverse(a) * b;
    float deg = glm::degrees(2.f * std::atan2(d.x, d.w));
    while (deg > 180) deg -= 360;
    while (deg <= -180) deg += 360;
    return deg;
}

TEST(rotateWheel, SpinsItsWheelObjectAsTheWheelRollsAndKeepsItOnTheGround) {
    Engine e;
    Ground(e);
    Truck t = MakeTruck(e, Vector3(0, Truck::RestHeight() + 0.1f, 0));
    for (WheelCollider* w : t.wheels) w->gameObject().AddComponent<rotateWheel>();
    RunFor(e, 2.f);
    t.body->SetVelocity(Vector3(0, 0, 6));
    float turned = 0;
    for (int i = 0; i < 200; ++i) {
        const Quaternion before = t.wheels[0]->transform().LocalRotation();
        e.Frame(0.02f);
        const float expected = t.wheels[0]->Rpm() / 60.f * 360.f * 0.02f;
        EXPECT_NEAR(TurnAboutX(before, t.wheels[0]->transform().LocalRotation()), expected, 0.05f);
        turned += expected;
        for (WheelCollider* w : t.wheels) ASSERT_TRUE(w->IsGrounded()) << "frame " << i;
    }
    EXPECT_GT(turned, 720.f) << "the wheels went round more than twice";
    const Vector3 p = t.root->transform().Position();
    EXPECT_GT(p.z, 8.f) << "it rolled on";
    EXPECT_NEAR(p.x, 0.f, 0.05f) << "straight ahead";
    EXPECT_NEAR(p.y, Truck::RestHeight(), 0.02f) << "on its springs";
    for (WheelCollider* w : t.wheels) {
        Vector3 centre;
        Quaternion pose;
        w->GetWorldPose(centre, pose);
        EXPECT_NEAR(centre.y, Truck::kRadius, 0.01f);
    }
}

TEST(rotateWheel, WithoutAWheelOnItsObjectDoesNothing) {
    Engine e;
    GameObject* g = e.CreateObject("Lone");
    g->AddComponent<rotateWheel>();
    e.Frame(0.02f);
    EXPECT_EQ(g->transform().LocalRotation(), Quaternion(1, 0, 0, 0));
}

}  // namespace
