// The process-wide live-instance references read empty once their object is gone.
#include "LevelFixture.h"

#include "level/FinalSelectedBus.h"

using eng::Prefs;

namespace {

using LiveInstances = LevelFixture;

TEST_F(LiveInstances, LeavingTheGameplaySceneEmptiesTheLevelControllerAndTheVehicleList) {
    Load(1);
    ASSERT_TRUE(GameplayScript::gsh);
    ASSERT_TRUE(FinalSelectedBus::Sbh);
    gs().homeButtonClicked();
    // The scene change is given one frame to take effect before the references are read.
    e.Frame(0.02f);
    ASSERT_EQ(scenes().ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(GameplayScript::gsh) << "no dangling level controller in the menu";
    EXPECT_EQ(GameplayScript::gsh.Get(), nullptr);
    EXPECT_FALSE(FinalSelectedBus::Sbh);
    // The next gameplay scene registers its own.
    Load(2);
    EXPECT_TRUE(GameplayScript::gsh);
    // Level 2 here proves that the reference holds the new controller and not the one from level
    // 1.
    EXPECT_EQ(gs().levelNumber, 2);
}

TEST_F(LiveInstances, NextIntoTheMenuAndADestroyedEngineLeaveNothingBehind) {
    Prefs::SetInt("TotalLevelsUnlocked", 6);
    Load(6);
    gs().GameComplete();
    gs().NextButtonClicked();
    e.Frame(0.02f);
    EXPECT_EQ(scenes().ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(GameplayScript::gsh);
    {
        // The inner scope destroys this second engine at its closing brace while the fixture's own
        // engine lives on, so the checks after it show that destroying an engine is enough to
        // empty the references.
        FreshGameplay other;
        other.Load(1);
        EXPECT_TRUE(GameplayScript::gsh);
    }
    EXPECT_FALSE(GameplayScript::gsh) << "the other engine's level controller went with it";
    EXPECT_FALSE(FinalSelectedBus::Sbh);
}

}  // namespace
