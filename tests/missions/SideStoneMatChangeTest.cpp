// Roadside stones take the day or night materials one frame after they are created, so the
// level's lighting set-up may run after them.
#include <gtest/gtest.h>

#include "core/GameConstant.h"
#include "missions/ambience/SideStoneMatChange.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"

namespace {

using Mats = std::vector<eng::AssetRef<eng::Material>>;

// Creates stones under different lighting values and checks which material list their renderer
// ends up with. The choice hangs on GameConstant::sceneChange, a static shared by the whole
// program, so it is reset before and after each test. Stone() builds a stone that wears "Rock" and
// leaves renderer pointing at the newest one; a test then runs a frame to let the stone choose,
// and compares.
class SideStoneTest : public ::testing::Test {
  protected:
    void SetUp() override { GameConstant::Reset(); }
    void TearDown() override { GameConstant::Reset(); }
    SideStoneMatChange* Stone() {
        eng::GameObject* g = e.CreateObject("Stone");
        renderer = g->AddComponent<eng::MeshRenderer>();
        renderer->materials = Mats{eng::AssetRef<eng::Material>("Rock")};
        auto* s = g->AddComponent<SideStoneMatChange>();
        s->dayMat = Mats{eng::AssetRef<eng::Material>("StoneDay")};
        // Two entries against the one in use, so the night case shows that the whole list is
        // replaced, not just its first slot.
        s->nightMat = Mats{eng::AssetRef<eng::Material>("StoneNight"), eng::AssetRef<eng::Material>("Rock")};
        return s;
    }
    eng::Engine e;
    eng::MeshRenderer* renderer = nullptr;
};

TEST_F(SideStoneTest, TheLightingOfTheFirstFrameChoosesTheMaterials) {
    const struct {
        int sceneChange;
        Mats expected;
    } cases[] = {
        {0, Mats{eng::AssetRef<eng::Material>("StoneDay")}},
        {1, Mats{eng::AssetRef<eng::Material>("StoneNight"), eng::AssetRef<eng::Material>("Rock")}},
        {2, Mats{eng::AssetRef<eng::Material>("Rock")}},  // neither: left as they were
        {-1, Mats{eng::AssetRef<eng::Material>("Rock")}},
    };
    for (const auto& c : cases) {
        // Set before each stone is made. Stones from earlier passes are still in the engine, but
        // they have already chosen and ignore the change.
        GameConstant::sceneChange = c.sceneChange;
        SideStoneMatChange* s = Stone();
        e.Frame(0.02f);
        EXPECT_EQ(renderer->materials, c.expected) << "sceneChange " << c.sceneChange;
        EXPECT_EQ(s->Previous(), Mats{eng::AssetRef<eng::Material>("Rock")}) << "mats keeps what it had";
    }
}

TEST_F(SideStoneTest, ANightSetUpAfterTheStoneIsCreatedStillMakesItANightStone) {
    GameConstant::sceneChange = 0;  // the day value every program starts with
    // The returned component is not needed, as the checks go through renderer.
    Stone();
    EXPECT_EQ(renderer->materials, Mats{eng::AssetRef<eng::Material>("Rock")}) << "it waits before it looks";
    GameConstant::sceneChange = 1;  // the level controller's night set-up, later in the same frame
    e.Frame(0.02f);
    EXPECT_EQ(renderer->materials[0], eng::AssetRef<eng::Material>("StoneNight"));
    // Back to day after the choice: a stone that looked at the value every frame would change to
    // "StoneDay" here.
    GameConstant::sceneChange = 0;
    e.Frame(0.02f);
    EXPECT_EQ(renderer->materials[0], eng::AssetRef<eng::Material>("StoneNight")) << "it looks once";
}

TEST_F(SideStoneTest, AStoneWithoutARendererSaysSoAndDoesNothingElse) {
    eng::LogCapture log;
    eng::GameObject* g = e.CreateObject("BareStone");
    g->AddComponent<SideStoneMatChange>();
    // The message comes from the frame in which the stone would choose its materials, so the frame
    // has to run before the log is read.
    e.Frame(0.02f);
    EXPECT_TRUE(log.Contains("SideStoneMatChange: 'BareStone' has no mesh renderer"));
}

}  // namespace
