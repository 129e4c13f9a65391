// The levels' roads bank into their bends: the inside edge lower, by a few degrees in the sharp
// bends and never more than 3 (a loaded truck would slide), each strip solid as drawn.
#include "LevelFixture.h"

#include <cmath>

#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

namespace {

struct BendCase {
    const char* name;
    float side;  // +1 right, -1 left
};

class RoadBankTest : public ::testing::TestWithParam<BendCase> {};

// The turn (degrees per metre, + right) of the centre line at each sample.
std::vector<float> TurnRates(const std::vector<eng::Vector3>& p) {
    std::vector<float> out(p.size(), 0.f);
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        const eng::Vector3 a = p[i] - p[i - 1], b = p[i + 1] - p[i];
        const float turn = eng::math::DeltaAngle(std::atan2(a.x, a.z) * eng::math::kRad2Deg,
                                                 std::atan2(b.x, b.z) * eng::math::kRad2Deg);
        out[i] = turn / (0.5f * (glm::length(a) + glm::length(b)));
    }
    return out;
}

TEST_P(RoadBankTest, SharpBendsBankTowardsTheirInside) {
    const float side = GetParam().side;
    FreshGameplay game;
    game.Load(1);
    int strips = 0, sharp = 0;
    float most = 0;
    // Every level's roads are in the scene, the ones not being played inactive.
    for (eng::MeshRenderer* r : eng::FindObjectsOfType<eng::MeshRenderer>(true)) {
        if (r->mesh != eng::MeshShape::RoadStrip) continue;
        ++strips;
        SCOPED_TRACE(r->gameObject().transform().Parent()->gameObject().Name());
        ASSERT_EQ(r->bank.size(), r->path.size());
        const auto* collider = r->gameObject().GetComponent<eng::MeshCollider>();
        ASSERT_TRUE(collider && collider->SharedMesh());
        const std::vector<float> rate = TurnRates(r->path);
        for (size_t i = 0; i < r->path.size(); ++i) {
            ASSERT_LE(std::fabs(r->bank[i]), 3.f);
            // A 45 m radius or tighter, this way.
            if (rate[i] * side < 1.27f) continue;
            ++sharp;
            EXPECT_GT(r->bank[i] * side, 0.f) << "sample " << i << " banks the wrong way";
            most = std::max(most, r->bank[i] * side);
        }
    }
    EXPECT_GT(strips, 30);
    EXPECT_GT(sharp, 20);
    EXPECT_GT(most, 2.5f);
}

INSTANTIATE_TEST_SUITE_P(LeftAndRight, RoadBankTest,
                         ::testing::Values(BendCase{"RightBend", 1}, BendCase{"LeftBend", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
