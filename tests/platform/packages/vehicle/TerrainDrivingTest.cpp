// The loaded truck against terrain with the pedal held: a gentle slope it climbs, slowly and
// without ever standing still; a face too steep for it stops it and rolls it back down, which
// the brake then holds. Never a dead stop at the toe of a hill.
#include <gtest/gtest.h>

#include "DrivingFixture.h"
#include "platform/physics/TerrainCollider.h"

using namespace eng;
using namespace physics_test;

namespace {

// A slope of this many degrees rising along +z from z = 30, 40 m wide, then a flat top.
GameObject* Ramp(Engine& e, float degrees, float length = 60) {
    GameObject* g = e.CreateObject("Ramp");
    g->transform().SetPosition(Vector3(-20, 0, 30));
    const float rise = std::tan(degrees * math::kDeg2Rad) * length;
    constexpr int kRows = 13;  // the last row is the top
    std::vector<float> heights;
    for (int z = 0; z < kRows; ++z)
        for (int x = 0; x < 2; ++x) heights.push_back(std::min(1.f, float(z) / float(kRows - 2)));
    auto* tc = g->AddComponent<TerrainCollider>();
    tc->SetSize(Vector3(40, rise, length * float(kRows - 1) / float(kRows - 2)));
    tc->SetHeights(2, kRows, heights);
    return g;
}

TEST(TerrainDriving, AGentleSlopeIsClimbedWithoutStoppingAndASteepFaceRollsTheTruckBack) {
    {
        SCOPED_TRACE("5 degrees");
        Driving d;
        Ramp(d.e, 5);
        Input::SetKey(Key::W, true);
        float slowest = 1e9f;
        for (int i = 0; i < 60 * 50 && d.truck.root->transform().Position().z < 95; ++i) {
            d.e.Frame(0.02f);
            if (i > 100) slowest = std::min(slowest, d.vc->SpeedKmh());
        }
        Input::SetKey(Key::W, false);
        EXPECT_GT(d.truck.root->transform().Position().z, 95.f) << "over the top";
        EXPECT_GT(d.truck.root->transform().Position().y, 4.f);
        EXPECT_GT(slowest, 5.f) << "the pedal held never stands it still";
    }
    {
        SCOPED_TRACE("35 degrees");
        Driving d;
        Ramp(d.e, 35);
        Input::SetKey(Key::W, true);
        float highest = 0;
        for (int i = 0; i < 30 * 50; ++i) {
            d.e.Frame(0.02f);
            highest = std::max(highest, d.truck.root->transform().Position().y);
        }
        EXPECT_LT(highest, 8.f) << "too steep to climb";
        EXPECT_LT(d.truck.root->transform().Position().z, 45.f) << "back at the foot, not stuck on the face";
        EXPECT_GT(d.truck.root->transform().Up().y, 0.7f) << "on its wheels";
        Input::SetKey(Key::W, false);
    }
}

}  // namespace
