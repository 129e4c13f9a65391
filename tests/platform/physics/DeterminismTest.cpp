#include <gtest/gtest.h>

#include <cstring>

#include "TruckFixture.h"

using namespace eng;
using namespace physics_test;

namespace {
// Every body's pose after driving a truck through a heap of crates for 8 s, as raw bytes.
std::vector<float> DriveThroughCrates() {
    Engine e;
    Ground(e);
    std::vector<GameObject*> crates;
    for (int i = 0; i < 30; ++i)
        crates.push_back(
            Box(e, "Crate", Vector3(float(i % 5) - 2, 0.5f + float(i / 5), 12), Vector3(0.8f), 30));
    Truck t = MakeTruck(e, Vector3(0, Truck::RestHeight(), 0));
    for (int i : {2, 3}) t.wheels[size_t(i)]->motorTorque = 5000;
    for (int i : {0, 1}) t.wheels[size_t(i)]->steerAngle = 3;
    RunFor(e, 8);
    std::vector<float> out;
    crates.push_back(t.root);
    for (GameObject* g : crates) {
        Vector3 p = g->transform().Position();
        Quaternion q = g->transform().Rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return out;
}
}  // namespace

TEST(PhysicsDeterminism, SameInputsGiveTheSameWorldBitForBit) {
    const std::vector<float> a = DriveThroughCrates(), b = DriveThroughCrates();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    // And the truck did plough into the crates, so contacts were part of it.
    EXPECT_GT(a[a.size() - 5], 10.f);
}
