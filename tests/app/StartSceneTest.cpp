// Where the program starts: the splash without --scene, the named scene with it; a stored
// "NextScene" changes neither, and --level N is the level the gameplay scene plays.
#include <gtest/gtest.h>

#include "app/StartScene.h"
#include "core/PrefKeys.h"
#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ScopedPrefs.h"
#include "support/GameServices.h"

namespace {

TEST(StartScene, TheCommandLineScenesStartWhereTheyNameWhateverNextSceneHolds) {
    struct Case {
        const char* scene;   // --scene, "" for none
        int level;           // --level, 0 for none
        const char* active;  // a second later
    } cases[] = {{"", 0, "Splash"}, {"GamePlay", 3, "GamePlay"}, {"MenuLoading", 0, "MainMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("--scene '") + c.scene + "'");
        eng::ScopedPrefs prefs;
        PrefKeys::NextScene.Set("LevelSelection");  // left by an earlier run
        if (c.level) PrefKeys::CurrentLevel.Set(c.level);
        eng::Engine engine;
        test_support::ResetGameServices();
        ASSERT_TRUE(app::StartScene::Load(engine, c.scene));
        for (int i = 0; i < 50; ++i) engine.Frame(0.02f);
        EXPECT_EQ(engine.Get<eng::SceneManager>().ActiveSceneName(), c.active);
        if (c.level) {
            ASSERT_TRUE(GameplayScript::gsh);
            EXPECT_EQ(GameplayScript::gsh->levelNumber, c.level);
        }
    }
}

}  // namespace
