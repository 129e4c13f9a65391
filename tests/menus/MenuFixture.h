#pragma once
// The real menu scenes, loaded headless with a fresh store: press buttons by operation name,
// drive frames, watch a rewarded video to its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameConstant.h"
#include "menus/main_menu/MainMenuScript.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/packages/analytics/AnalyticsService.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/CustomAnalytics.h"
#include "support/ClickOperation.h"
#include "support/GameServices.h"

class MenuFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::ResetGameServices();
        eng::Application::ResetQuit();
        eng::QualitySettings::ResetToDefault();
    }
    void TearDown() override { CustomAnalytics::analyticsReady = false; }

    // Loads the scene and runs its first frame.
    void LoadScene(const std::string& name) {
        ASSERT_TRUE(scenes().LoadSceneNow(name));
        e.Frame(0.02f);
    }
    void LoadMenu() {
        LoadScene("MainMenu");
        ASSERT_TRUE(MainMenuScript::mms);
    }
    MainMenuScript& mm() { return *MainMenuScript::mms; }
    eng::SceneManager& scenes() { return e.Get<eng::SceneManager>(); }
    void Run(double seconds, float dt = 0.02f) {
        for (int i = 0, n = int(seconds / dt + 0.5); i < n; ++i) e.Frame(dt);
    }
    // Clicks the active button bound to this operation (and argument, when given), as a tap would.
    bool Click(const std::string& operation, int argument = -1) {
        return test_support::ClickOperation(e, operation, argument);
    }
    // A finger tap on the middle of the object's rectangle: whatever lies on top takes it.
    void Tap(eng::GameObject& g) {
        auto* r = g.GetComponent<eng::RectTransform>();
        ASSERT_NE(r, nullptr);
        const eng::Rect rect = r->ScreenRect();
        const eng::Vector2 at{rect.x + rect.width / 2, rect.y + rect.height / 2};
        eng::Input::PointerDown(0, at);
        e.Frame(0.02f);
        eng::Input::PointerUp(0, at);
        e.Frame(0.02f);
    }
    // Presses a video button twice (the first press only fetches), watches and closes it.
    void WatchVideo(const std::string& operation) {
        ASSERT_TRUE(test_support::WatchRewardedVideo(e, [&] { return Click(operation); }));
    }
    static bool Up(const eng::Ref<eng::GameObject>& g) { return g && g->ActiveInHierarchy(); }
    static bool On(const eng::Ref<eng::GameObject>& g) { return g && g->ActiveSelf(); }
    static std::string TextOf(const eng::Ref<eng::Text>& t) { return t ? t->text : "<none>"; }
    static bool ImageOn(const eng::Ref<eng::GameObject>& g) {
        auto* img = g ? g->GetComponent<eng::Image>() : nullptr;
        return img && img->Enabled();
    }
    std::vector<std::string> Events() const { return eng::AnalyticsService::Instance().SentEvents(); }
    eng::AudioRecorder& sounds() { return eng::AudioRecorder::Current(); }

    eng::ScopedPrefs prefs;
    eng::Engine e;
};
