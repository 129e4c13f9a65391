// The loading screen: what it loads (and what it refuses), where its bar goes and how much of
// the filling shows.
#include "MenuFixture.h"
#include "menus/LoadingScript.h"
#include "platform/core/Log.h"
#include "platform/ui/GUI.h"

namespace {

using eng::Prefs;

class LoadingScreenTest : public MenuFixture {
  protected:
    // Loads the loading scene and runs frames until another scene is active (or gives up).
    std::string LoadFromLoadingScreen() {
        EXPECT_TRUE(scenes().LoadSceneNow("MenuLoading"));
        for (int i = 0; i < 200 && scenes().ActiveSceneName() == "MenuLoading"; ++i) e.Frame(0.02f);
        return scenes().ActiveSceneName();
    }
};

TEST_F(LoadingScreenTest, ItLoadsTheStoredSceneOrFallsBackToTheMainMenu) {
    struct Case {
        const char* stored;  // nullptr: not stored
        const char* loaded;
    } cases[] = {{nullptr, "MainMenu"},       {"GamePlay", "GamePlay"},   {"Gameplay", "GamePlay"},
                 {"MenuLoading", "MainMenu"}, {"../secrets", "MainMenu"}, {"", "MainMenu"}};
    for (const Case& c : cases) {
        if (c.stored) Prefs::SetString("NextScene", c.stored);
        EXPECT_EQ(LoadFromLoadingScreen(), c.loaded) << (c.stored ? c.stored : "(none)");
    }
    // A stored name reaches the log as one line, its controls escaped.
    eng::LogCapture log;
    Prefs::SetString("NextScene", "x\n[error] forged\x1b[31m");
    EXPECT_EQ(LoadFromLoadingScreen(), "MainMenu");
    EXPECT_TRUE(log.Contains("NextScene 'x\\n[error] forged\\x1b[31m' is not a scene to load from here"));
}

TEST_F(LoadingScreenTest, TheBarIsPlacedOnTheScreenAndRevealsItsFillingWithTheProgress) {
    eng::Device::SetScreenSize(1920, 1080);
    auto* go = e.CreateObject("Loader");
    auto* l = go->AddComponent<LoadingScript>();
    l->emptyProgressBar = "empty";
    l->fullProgressBar = "full";
    l->x = 480;
    l->y = 320;
    l->width = 480;
    l->height = 40;
    Prefs::SetString("NextScene", "Empty");
    e.Frame(0.02f);  // Start: converted to pixels, the load begins
    EXPECT_FLOAT_EQ(l->width, 960);
    EXPECT_FLOAT_EQ(l->height, 67.5f);
    ASSERT_TRUE(l->async);
    l->async->allowSceneActivation = false;
    l->async->progress = 0.5f;
    e.Gui();
    const auto& cmds = eng::GUI::Commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].texture, "empty");
    EXPECT_FLOAT_EQ(cmds[0].rect.x, 960 - 480);
    EXPECT_FLOAT_EQ(cmds[0].rect.y, 540 - 33.75f);
    EXPECT_EQ(cmds[1].texture, "full");
    EXPECT_FLOAT_EQ(cmds[1].rect.width, 960);
    EXPECT_FLOAT_EQ(cmds[1].clip.width, 480) << "only the left half shows";
}

}  // namespace
