// The loading screen: what it loads (and what it refuses), where its bar goes and how much of
// the filling shows.
#include "MenuFixture.h"
#include "menus/loading/LoadingLink.h"
#include "menus/loading/LoadingScript.h"
#include "platform/core/Log.h"
#include "platform/ui/GUI.h"

namespace {

using eng::Prefs;

class LoadingScreenTest : public MenuFixture {
  protected:
    // Runs frames on the loading screen until another scene is active (or gives up).
    static std::string RunLoadingScreen(eng::Engine& engine) {
        auto& scenes = engine.Get<eng::SceneManager>();
        for (int i = 0; i < 200 && scenes.ActiveSceneName() == "MenuLoading"; ++i) engine.Frame(0.02f);
        return scenes.ActiveSceneName();
    }
};

// Every name of the build list, and a few the game never writes, as "NextScene".
struct Case {
    const char* stored;  // nullptr: not stored
    const char* sent;    // where a link of this run that sent the player leads
};
const Case kCases[] = {
    {nullptr, "MainMenu"},
    {"Splash", "MainMenu"},
    {"MenuLoading", "MainMenu"},
    {"MainMenu", "MainMenu"},
    {"GamePlay", "GamePlay"},
    {"Gameplay", "GamePlay"},
    {"LevelSelection", "LevelSelection"},
    {"Empty", "MainMenu"},
    {"Loading", "MainMenu"},
    {"Intro", "Intro"},
    {"", "MainMenu"},
    {"../secrets", "MainMenu"},
    {"mainmenu", "MainMenu"},
    {"NoSuchScene", "MainMenu"},
};

// A flow of this run (a link through the loading screen) is served the stored name when the
// loading screen may lead there; the splash, the loading screens, the empty scene and unknown
// names lead to the main menu instead, with a log line.
TEST_F(LoadingScreenTest, ALinkOfThisRunLeadsToItsSceneWhenALoadingScreenMayLeadThere) {
    for (const Case& c : kCases) {
        if (!c.stored) continue;  // a link always names its scene
        SCOPED_TRACE(c.stored);
        auto* link = e.CreateObject("Link")->AddComponent<LoadingLink>();
        link->scene = c.stored;
        link->loadingScene = "MenuLoading";
        eng::LogCapture log;
        link->Go();
        e.Frame(0.02f);
        ASSERT_EQ(scenes().ActiveSceneName(), "MenuLoading");
        EXPECT_EQ(RunLoadingScreen(e), c.sent);
        e.Frame(0.02f);  // the scene reached starts before the next link is pressed
        if (std::string(c.sent) == "MainMenu" && std::string(c.stored) != "MainMenu") {
            EXPECT_TRUE(log.Contains("NextScene '" + std::string(c.stored) +
                                     "' is not a scene a loading screen leads to; loading MainMenu"));
        }
    }
    // A stored name reaches the log as one line, its controls escaped.
    auto* link = e.CreateObject("Link")->AddComponent<LoadingLink>();
    link->scene = "x\n[error] forged\x1b[31m";
    link->loadingScene = "MenuLoading";
    eng::LogCapture log;
    link->Go();
    e.Frame(0.02f);
    EXPECT_EQ(RunLoadingScreen(e), "MainMenu");
    EXPECT_TRUE(
        log.Contains("NextScene 'x\\n[error] forged\\x1b[31m' is not a scene a loading screen leads to"));
}

// A program start (build index 1 after the splash) always arrives at the main menu, whatever an
// earlier run left stored: a Restart's gameplay scene included.
TEST_F(LoadingScreenTest, AProgramStartAlwaysArrivesAtTheMainMenu) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        eng::ScopedPrefs store;
        if (c.stored) Prefs::SetString("NextScene", c.stored);
        eng::Engine program;  // a new run
        auto& scenes = program.Get<eng::SceneManager>();
        ASSERT_TRUE(scenes.LoadSceneNow(scenes.Build().NameAt(1)));
        EXPECT_EQ(RunLoadingScreen(program), "MainMenu");
        EXPECT_EQ(Prefs::GetString("NextScene"), c.stored ? c.stored : "") << "the stored key is left alone";
    }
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
