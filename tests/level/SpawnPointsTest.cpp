// Every level of the real gameplay scene puts the truck on ground: a ray down from the spawn
// point meets static ground just below it, and the truck left to itself for a few seconds
// stays on it rather than falling away.
#include "LevelFixture.h"

#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

TEST(SpawnPointsTest, EveryLevelSpawnsTheTruckOnGround) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        GameConstant::Reset();
        FreshGameplay game;
        GameplayScript& gs = game.Load(level);
        ASSERT_EQ(gs.SpownPoint.size(), 10u);
        ASSERT_TRUE(gs.SpownPoint[size_t(level - 1)]);
        const eng::Vector3 spawn = gs.SpownPoint[size_t(level - 1)]->transform().Position();

        eng::RaycastHit hit;
        ASSERT_TRUE(eng::Physics::Raycast(spawn + eng::Vector3(0, 0.5f, 0), {0, -1, 0}, hit, 50.f,
                                          eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore))
            << "nothing under the spawn point at (" << spawn.x << ", " << spawn.y << ", " << spawn.z << ")";
        EXPECT_EQ(hit.rigidbody(), nullptr) << "the ray met a moving body, not the ground";
        EXPECT_LT(hit.distance, 3.0f) << "the ground is far below the spawn point";

        // Dropped from there, the truck settles on its wheels near the spawn height.
        ASSERT_TRUE(gs.BUS);
        for (int i = 0; i < 150; ++i) game.engine.Frame(0.02f);
        const eng::Vector3 p = gs.BUS->transform().Position();
        EXPECT_GT(p.y, hit.point.y - 0.5f) << "the truck fell through at (" << p.x << ", " << p.z << ")";
        EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(spawn.x, spawn.z)), 2.0f);
    }
}
