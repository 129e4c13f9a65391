#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace eng;
using namespace physics_test;

TEST(Rigidbody, FallsUnderGravityAndRestsOnTheGround) {
    Engine e;
    Ground(e);
    GameObject* crate = Box(e, "Crate", Vector3(0, 5.5f, 0), Vector3(1), 10);
    auto* rb = crate->GetComponent<Rigidbody>();
    RunFor(e, 0.5f);
    // Free fall: 5.5 - g t^2 / 2 at 0.5 s, within a step's worth of semi-implicit integration.
    EXPECT_NEAR(crate->transform().Position().y, 5.5f - 0.5f * 9.81f * 0.25f, 0.12f);
    EXPECT_LT(rb->Velocity().y, -4.5f);
    RunFor(e, 3.f);
    EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(rb->Velocity()), 0.f, 0.05f);
}
