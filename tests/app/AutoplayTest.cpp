// The autopilot plays level 1 of the real gameplay scene from a fresh store.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Autopilot.h"
#include "app/Autoplay.h"
#include "app/Options.h"
#include "core/GameConstant.h"
#include "level/GameplayScript.h"
#include "platform/core/Log.h"
#include "platform/packages/analytics/AnalyticsService.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"
#include "services/CustomAnalytics.h"

namespace {

// One run through level 1 on a single engine: the pilot finishes the level, then the stored
// progress, the events sent and the step to level 2 are checked.
TEST(Autoplay, LevelOneFromAFreshStoreToTheNextLevel) {
    // These resets act on static state, which is not part of the engine created below and so does
    // not start afresh with it.
    GameConstant::Reset();
    PlayerPrefTags::Reset();
    eng::ScopedPrefs prefs;
    eng::Engine e;
    CustomAnalytics::analyticsReady = true;
    eng::AnalyticsService::Instance().ClearSent();
    eng::LogCapture log;
    auto& scenes = e.Get<eng::SceneManager>();
    ASSERT_TRUE(scenes.LoadSceneNow("GamePlay"));
    app::Autopilot pilot;
    // Keeps the pilot from pressing Next, so the completion dialog is still up for the checks and
    // the test can press Next itself.
    pilot.pressNext = false;
    while (pilot.Result() == app::Autopilot::Outcome::Running) {
        pilot.Step();
        e.Frame(0.02f);
    }
    // The flag is static and would outlive this test. It is cleared before the assertion, which
    // leaves the test at once when it fails.
    CustomAnalytics::analyticsReady = false;
    ASSERT_EQ(pilot.Result(), app::Autopilot::Outcome::Completed) << pilot.Message();
    GameplayScript& gs = *GameplayScript::gsh;
    EXPECT_TRUE(gs.LevelCompleteDialog->ActiveInHierarchy());
    EXPECT_GT(gs.totalTime, 0) << "within the time limit";
    EXPECT_EQ(eng::Prefs::GetInt("XP"), 2000);
    EXPECT_EQ(eng::Prefs::GetInt("TotalLevelsUnlocked"), 2);
    EXPECT_EQ(eng::AnalyticsService::Instance().SentEvents(),
              (std::vector<std::string>{"User_Started_LevelNo_1", "User_Completed_LevelNo_1"}));
    EXPECT_TRUE(log.Contains("Analytics: User_Completed_LevelNo_1"));
    // Next, as the player presses it.
    gs.NextButtonClicked();
    EXPECT_EQ(eng::Prefs::GetInt("CurrentLevel"), 2);
    // Frames are run after Next so that the scene change can take place before the new scene is
    // examined.
    e.Frame(0.02f);
    e.Frame(0.02f);
    EXPECT_EQ(scenes.ActiveSceneName(), "GamePlay");
    // Read through gsh again, because gs refers to the controller of the scene that was left.
    EXPECT_EQ(GameplayScript::gsh->levelNumber, 2);
    EXPECT_TRUE(log.Contains("scene 'GamePlay' loaded"));
}

// Exit code 0 stands for a completed level and 1 for one that was not; the printed text gives the
// outcome in words.
TEST(Autoplay, CommandLineExitCodes) {
    eng::ScopedPrefs prefs;
    std::string error;
    auto o = app::ParseOptions({"--headless", "--autoplay", "--level", "1"}, error);
    ASSERT_TRUE(o) << error;
    std::ostringstream out;
    EXPECT_EQ(app::RunAutoplay(*o, out), 0) << out.str();
    EXPECT_NE(out.str().find("level complete"), std::string::npos);
    // A time limit too short to reach the zone fails, with the cause.
    o->seconds = 5;
    std::ostringstream out2;
    EXPECT_EQ(app::RunAutoplay(*o, out2), 1);
    EXPECT_NE(out2.str().find("did not end"), std::string::npos) << out2.str();
    // The levels end at 10, so 11 is already refused while the options are parsed.
    EXPECT_FALSE(app::ParseOptions({"--autoplay", "--level", "11"}, error));
}

// Levels from 5 on: Next leads to the main menu, where no level controller is left.
TEST(Autoplay, FinishesWhenNextLeadsToTheMainMenu) {
    GameConstant::Reset();
    PlayerPrefTags::Reset();
    eng::ScopedPrefs prefs;
    eng::Engine e;
    // Set before the scene loads so that level 6 is the one played; Next must then store 7.
    eng::Prefs::SetInt("CurrentLevel", 6);
    auto& scenes = e.Get<eng::SceneManager>();
    ASSERT_TRUE(scenes.LoadSceneNow("GamePlay"));
    e.Frame(0.02f);
    GameplayScript::gsh->GameComplete();  // as the zone would report it
    // pressNext keeps its default here, so the pilot itself leaves the level.
    app::Autopilot pilot;
    pilot.timeout = 60;
    int frames = 0;
    for (; pilot.Result() == app::Autopilot::Outcome::Running && frames < 20000; ++frames) {
        pilot.Step();
        e.Frame(0.02f);
    }
    EXPECT_EQ(pilot.Result(), app::Autopilot::Outcome::Completed) << pilot.Message();
    EXPECT_EQ(scenes.ActiveSceneName(), "MainMenu");
    // 400 frames of 0.02 s are 8 s, well below the 60 s limit: the pilot must notice the menu and
    // not wait for its time to run out.
    EXPECT_LT(frames, 400) << "within moments of leaving the level";
    EXPECT_EQ(eng::Prefs::GetInt("CurrentLevel"), 7);
}

TEST(Autoplay, TheTimeOutHoldsInEveryScene) {
    struct Case {
        const char* scene;
        bool paused;
    } cases[] = {{"MainMenu", false}, {"GamePlay", true}};
    // Each case gets its own engine and store, so a pause in one does not carry over to the next.
    for (const Case& c : cases) {
        GameConstant::Reset();
        eng::ScopedPrefs prefs;
        eng::Engine e;
        ASSERT_TRUE(e.Get<eng::SceneManager>().LoadSceneNow(c.scene));
        e.Frame(0.02f);
        if (c.paused) GameplayScript::gsh->pauseButtonClicked();  // game time at a hundredth
        app::Autopilot pilot;
        pilot.timeout = 2;
        int frames = 0;
        for (; pilot.Result() == app::Autopilot::Outcome::Running && frames < 1000; ++frames) {
            pilot.Step();
            e.Frame(0.02f);
        }
        EXPECT_EQ(pilot.Result(), app::Autopilot::Outcome::Failed) << c.scene;
        EXPECT_NE(pilot.Message().find("did not end within 2 s"), std::string::npos) << pilot.Message();
        // 2 s at 0.02 s a frame are 100 frames. In the paused case game time runs at a hundredth,
        // so a limit counted in game time would need about 10000 frames and meet the cap of 1000
        // first.
        EXPECT_NEAR(frames, 100, 2) << c.scene;
    }
}

}  // namespace
