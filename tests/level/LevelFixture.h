#pragma once
// The real gameplay scene, loaded headless with a fresh store, for level tests.
#include <gtest/gtest.h>

#include "core/GameConstant.h"
#include "level/GameplayScript.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/packages/analytics/AnalyticsService.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/CustomAnalytics.h"
#include "support/ClickOperation.h"
#include "support/GameServices.h"

// Another engine and store of its own, for the rows of a table of cases. Set stored keys
// after making it (its store is the current one), then Load.
struct FreshGameplay {
    eng::ScopedPrefs prefs;
    eng::Engine engine;
    GameplayScript& Load(int level) {
        eng::Prefs::SetInt("CurrentLevel", level);
        EXPECT_TRUE(engine.Get<eng::SceneManager>().LoadSceneNow("GamePlay"));
        engine.Frame(0.02f);
        return *GameplayScript::gsh;
    }
};

class LevelFixture : public ::testing::Test {
  protected:
    void SetUp() override { test_support::ResetGameServices(); }
    void TearDown() override { CustomAnalytics::analyticsReady = false; }

    // Loads the gameplay scene for this level and runs its first frame (the set-up).
    void Load(int level = 1) {
        eng::Prefs::SetInt("CurrentLevel", level);
        ASSERT_TRUE(scenes().LoadSceneNow("GamePlay"));
        e.Frame(0.02f);
        ASSERT_NE(GameplayScript::gsh, nullptr);
    }
    eng::SceneManager& scenes() { return e.Get<eng::SceneManager>(); }
    GameplayScript& gs() { return *GameplayScript::gsh; }
    void Run(double seconds, float dt = 0.02f) {
        for (int i = 0, n = int(seconds / dt + 0.5); i < n; ++i) e.Frame(dt);
    }
    // Clicks the active button bound to this operation, as a tap would.
    bool Click(const std::string& operation) { return test_support::ClickOperation(e, operation); }
    // Confirms the objective and starts the engine: the clock runs and the truck is free.
    void StartDriving() {
        ASSERT_TRUE(Click("okButtonClicked"));
        ASSERT_TRUE(Click("StartEngine"));
        e.Frame(0.02f);
    }
    // Presses a video button twice (the first press only fetches), watches and closes it.
    void WatchVideo(const std::string& operation) {
        ASSERT_TRUE(test_support::WatchRewardedVideo(e, [&] { return Click(operation); }));
    }
    static bool Up(const eng::Ref<eng::GameObject>& g) { return g && g->ActiveInHierarchy(); }
    std::vector<std::string> Events() const { return eng::AnalyticsService::Instance().SentEvents(); }
    eng::AudioRecorder& sounds() { return eng::AudioRecorder::Current(); }

    eng::ScopedPrefs prefs;
    eng::Engine e;
};
