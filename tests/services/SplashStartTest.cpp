// The real splash scene, headless on a fresh store: the brand video, the consent dialog on the
// first start only, the advert SDK started with the answer, analytics turned on from the
// service's worker thread, and the way on to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameConstant.h"
#include "core/PrefKeys.h"
#include "menus/main_menu/MainMenuScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/packages/analytics/AnalyticsService.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ScopedPrefs.h"
#include "platform/ui/Button.h"
#include "platform/video/VideoPlayer.h"
#include "services/ConsentScript.h"
#include "services/CustomAnalytics.h"
#include "services/SplashVideo.h"
#include "support/ClickOperation.h"

namespace {

// Googletest builds a new fixture for each test, so prefs, the engine and the loaded list start
// anew. The analytics service and the other statics live on between tests, which is why SetUp and
// TearDown put them back by hand. The declaration order matters: prefs comes before e, so the
// scoped store is in place when the engine is built and outlives it.
class SplashStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameConstant::Reset();
        PlayerPrefTags::Reset();
        eng::Device::Reset();
        CustomAnalytics::analyticsReady = false;
        eng::AnalyticsService::Instance().SetEventsFile("");
        eng::AnalyticsService::Instance().ClearSent();
        // Records the name of each loaded scene in order, so that Loads can tell one switch from
        // two, which the active scene name alone cannot show.
        scenes().SceneLoaded.Subscribe([this](const std::string& name) { loaded.push_back(name); });
    }
    void TearDown() override {
        // Must come before the flag is cleared: a check still running on the worker thread could
        // otherwise set analyticsReady again afterwards and carry it into the next test.
        eng::AnalyticsService::Instance().WaitForChecks();
        eng::AnalyticsService::Instance().SetEventsFile("");
        CustomAnalytics::analyticsReady = false;
    }

    eng::SceneManager& scenes() { return e.Get<eng::SceneManager>(); }
    eng::AdMediation& sdk() { return e.Get<eng::AdMediation>(); }
    // Loads the splash; the first frame (its Start) is left to the test.
    SplashVideo& LoadSplash() {
        // The checks are EXPECT because the ASSERT macros need a function that returns void.
        // Returning before any frame lets a test change the brand flags while Start has not yet
        // read them.
        EXPECT_TRUE(scenes().LoadSceneNow("Splash"));
        auto* s = e.FindObjectOfType<SplashVideo>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    void Run(double seconds, float dt = 0.02f) {
        // Adding 0.5 rounds to the nearest frame count instead of cutting down: Run(3.0) at 0.02 s
        // gives 150 frames, Run(0.1) gives 5.
        for (int i = 0, n = int(seconds / dt + 0.5); i < n; ++i) e.Frame(dt);
    }
    // Runs frames until the scene is active (or gives up after 20 s).
    bool RunUntilScene(const std::string& name) {
        for (int i = 0; i < 1000 && scenes().ActiveSceneName() != name; ++i) e.Frame(0.02f);
        return scenes().ActiveSceneName() == name;
    }
    bool Click(const std::string& operation) { return test_support::ClickOperation(e, operation); }
    // The first start up to the switch, answered with the button of this operation.
    void FirstStart(const std::string& button, bool answer) {
        SplashVideo& splash = LoadSplash();
        e.Frame(0.02f);
        auto* player = splash.gameObject().GetComponent<eng::VideoPlayer>();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->IsPlaying());
        EXPECT_FALSE(splash.consent->ActiveSelf()) << "the consent object waits for the video";
        Run(3.0);  // the clip is 2.6 s
        EXPECT_TRUE(splash.VideoPlayed());
        EXPECT_FALSE(player->IsPlaying());
        ASSERT_TRUE(DialogShown());

        Run(3.0);  // nothing happens until the player answers
        EXPECT_EQ(scenes().ActiveSceneName(), "Splash");
        // The SDK must not start before there is an answer, since it is started with that answer.
        EXPECT_FALSE(sdk().Started());
        EXPECT_EQ(PrefKeys::ConsentAccepted.Get(), 0);

        // No frame runs between the click and the checks below, so storing the answer, starting
        // the SDK and hiding the dialog must all happen inside the click itself.
        ASSERT_TRUE(Click(button));
        EXPECT_EQ(PrefKeys::ConsentAccepted.Get(), 1);
        // ConsentAccepted only says that an answer was given, ConsentValue says which: Yes stores
        // 1 and 1, No stores 1 and 0.
        EXPECT_EQ(PrefKeys::ConsentValue.Get(), answer ? 1 : 0);
        EXPECT_TRUE(sdk().Started());
        EXPECT_EQ(sdk().Consent(), answer);
        EXPECT_FALSE(DialogShown());
        // A second tap (the other answer, even) changes nothing.
        consent()->Yes();
        // Yes and No are called on the script directly because ClickOperation presses active
        // buttons only and the dialog is hidden by now. Calling both makes one of them the
        // opposite answer, whichever button was used.
        consent()->No();
        EXPECT_EQ(PrefKeys::ConsentValue.Get(), answer ? 1 : 0);

        // The scene switch asked for by the answer is carried out in the next frame, not in the
        // click.
        e.Frame(0.02f);
        EXPECT_EQ(scenes().ActiveSceneName(), "MenuLoading");
        ASSERT_NE(consent(), nullptr) << "the consent object survives the switch";
        EXPECT_EQ(e.FindObjectsOfType<ConsentScript>(true).size(), 1u);
    }
    ConsentScript* consent() { return ConsentScript::instance.Get(); }
    // Tested from left to right, so a missing script or a missing dialog counts as not shown and
    // nothing is dereferenced through null.
    bool DialogShown() { return consent() && consent()->dialog && consent()->dialog->ActiveInHierarchy(); }
    int Loads(const std::string& name) { return int(std::count(loaded.begin(), loaded.end(), name)); }

    eng::ScopedPrefs prefs;
    eng::Engine e;
    std::vector<std::string> loaded;
};

TEST_F(SplashStartTest, FirstStartYesStoresOneAndOneAndStartsTheSdkWithConsent) {
    FirstStart("Yes", true);
}

TEST_F(SplashStartTest, FirstStartNoStoresOneAndZeroAndStartsTheSdkWithout) {
    FirstStart("No", false);
}

TEST_F(SplashStartTest, ALaterStartAsksNothingAndSwitchesOnceWithTheStoredAnswer) {
    PrefKeys::ConsentAccepted.Set(1);
    PrefKeys::ConsentValue.Set(0);
    LoadSplash();
    // This frame runs Start and gets the video going; the tap has to come after it to have
    // something to skip.
    e.Frame(0.02f);
    // A tap skips the video.
    eng::Input::PointerDown(0, {100, 100});
    e.Frame(0.02f);
    eng::Input::PointerUp(0, {100, 100});
    // Five frames are 0.1 s, far less than the 2.6 s clip, so reaching the next scene within them
    // shows that the tap ended the video. The dialog is checked before each frame, as it must not
    // even flash up.
    for (int i = 0; i < 5 && scenes().ActiveSceneName() == "Splash"; ++i) {
        EXPECT_FALSE(DialogShown());
        e.Frame(0.02f);
    }
    EXPECT_EQ(scenes().ActiveSceneName(), "MenuLoading");
    EXPECT_EQ(Loads("MenuLoading"), 1) << "two requests in one frame give one switch";
    ASSERT_NE(consent(), nullptr);
    EXPECT_TRUE(sdk().Started());
    EXPECT_FALSE(sdk().Consent());
    EXPECT_EQ(PrefKeys::ConsentValue.Get(), 0);
}

// A Restart of an earlier run left the gameplay scene stored: the start still leads to the
// main menu (and its daily bonus), not into a level.
TEST_F(SplashStartTest, ALaterStartArrivesAtTheMainMenuWhateverARestartLeftStored) {
    PrefKeys::ConsentAccepted.Set(1);
    // Stands for what a Restart leaves behind. It is stored before the splash loads, so the whole
    // way to the menu runs with it in place.
    PrefKeys::NextScene.Set("GamePlay");
    LoadSplash();
    Run(3.0);  // the clip is 2.6 s
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_EQ(Loads("GamePlay"), 0);
    EXPECT_TRUE(MainMenuScript::mms);
}

TEST_F(SplashStartTest, WithNoBrandFlagThereIsNoVideoAndTheConsentFollowsAtOnce) {
    SplashVideo& splash = LoadSplash();
    // Has to be cleared before the first frame, because Start picks the clip from the flags.
    splash.ardentSplash = false;
    EXPECT_EQ(splash.ChosenClip(), nullptr);
    e.Frame(0.02f);
    EXPECT_FALSE(splash.VideoPlayed());
    EXPECT_FALSE(splash.gameObject().GetComponent<eng::VideoPlayer>()->IsPlaying());
    // The first frame only finds that there is no clip; the dialog is expected after a second one.
    e.Frame(0.02f);
    EXPECT_TRUE(DialogShown());
}

// Needs no scene: ChosenClip is asked on a plain SplashVideo. The table runs from the weakest flag
// to the strongest and flags stay set, so in the third step three are on and Mosaic.mp4 must win.
TEST_F(SplashStartTest, TheBrandFlagsChooseTheirClipsInOrder) {
    SplashVideo s;
    const std::pair<bool SplashVideo::*, const char*> flags[] = {{&SplashVideo::nlmSplash, "NLM.mp4"},
                                                                 {&SplashVideo::quarrySplash, "Quarry.mp4"},
                                                                 {&SplashVideo::mosaicSplash, "Mosaic.mp4"},
                                                                 {&SplashVideo::brkSplash, "BRK.mp4"},
                                                                 {&SplashVideo::ardentSplash, "Ardent.mp4"}};
    for (auto& [flag, clip] : flags) {  // each one set beats those set before it
        s.*flag = true;
        EXPECT_STREQ(s.ChosenClip(), clip);
    }
}

TEST_F(SplashStartTest, ThePrivacyAndTermsButtonsOpenTheirAddressesAndLeaveTheDialog) {
    SplashVideo& splash = LoadSplash();
    splash.ardentSplash = false;
    Run(0.1);
    ASSERT_TRUE(DialogShown());
    ASSERT_TRUE(Click("openPrivacyPolicy"));
    ASSERT_TRUE(Click("openTermPolicy"));
    // Compares the whole list, so an address opened twice, in the wrong order or by something else
    // fails too.
    EXPECT_EQ(eng::Device::OpenedUrls(),
              (std::vector<std::string>{consent()->PrivacyPolicyLink, consent()->TermConditionsLink}));
    EXPECT_NE(consent()->PrivacyPolicyLink, consent()->TermConditionsLink);
    // Another 25 frames, to show that reading either text is not taken as an answer.
    Run(0.5);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(scenes().ActiveSceneName(), "Splash");
}

TEST_F(SplashStartTest, TheSdkStartUpFetchesAVideoAndAnalyticsIsTurnedOnFromTheWorkerThread) {
    eng::LogCapture log;
    PrefKeys::ConsentAccepted.Set(1);
    PrefKeys::ConsentValue.Set(1);
    SplashVideo& splash = LoadSplash();
    splash.ardentSplash = false;
    // Five frames are enough to request the SDK start but not to finish it, so no video may have
    // been fetched and analytics must still be off.
    Run(0.1);
    EXPECT_TRUE(log.Contains("Advert SDK start requested, consent True"));
    EXPECT_EQ(sdk().FetchRequests(), 0);
    EXPECT_FALSE(CustomAnalytics::analyticsReady.load());
    Run(1.2);  // the SDK is up after a second
    EXPECT_EQ(sdk().FetchRequests(), 1);
    // The ready flag is set on the worker thread, so running frames alone does not guarantee it;
    // waiting for the check does.
    eng::AnalyticsService::Instance().WaitForChecks();
    EXPECT_TRUE(CustomAnalytics::analyticsReady.load());
    EXPECT_TRUE(log.Contains("Advert SDK is up"));
    // One set of handlers: the native-advert events log once each.
    sdk().NativeClicked.Raise();
    EXPECT_EQ(sdk().NativeClicked.Count(), 1u);
    EXPECT_TRUE(log.Contains("onNativeAdClickEvent"));
}

TEST_F(SplashStartTest, UnresolvedAnalyticsDependenciesKeepAnalyticsOff) {
    eng::LogCapture log;
    // No folder can be made under /proc, so the service cannot use this events file and its
    // dependency check fails. It is set before the splash loads so that the check sees it.
    eng::AnalyticsService::Instance().SetEventsFile("/proc/no-such-dir/events.log");
    PrefKeys::ConsentAccepted.Set(1);
    LoadSplash().ardentSplash = false;
    Run(1.5);
    eng::AnalyticsService::Instance().WaitForChecks();
    EXPECT_FALSE(CustomAnalytics::analyticsReady.load());
    EXPECT_TRUE(log.Contains("Analytics dependencies are not resolved: UnavailableOther"));
    EXPECT_TRUE(RunUntilScene("MainMenu")) << "the game goes on";
}

TEST_F(SplashStartTest, ASecondConsentObjectIsDestroyedAndTheFirstKeepsItsHandlers) {
    PrefKeys::ConsentAccepted.Set(1);
    LoadSplash().ardentSplash = false;
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    ConsentScript* first = consent();
    ASSERT_NE(first, nullptr);
    // Loading the splash again brings a second ConsentScript, while the first has survived from
    // the earlier start.
    LoadSplash().ardentSplash = false;
    Run(0.2);
    EXPECT_EQ(consent(), first);
    EXPECT_EQ(e.FindObjectsOfType<ConsentScript>(true).size(), 1u);
    // One handler means that the second object added none and that its destruction did not take
    // away the first one's.
    EXPECT_EQ(sdk().StartupSucceeded.Count(), 1u);
}

TEST_F(SplashStartTest, AFreshStartAnswersTheConsentReachesTheMainMenuAndRecordsEvents) {
    const std::string file = ::testing::TempDir() + "/sr-startup/analytics.log";
    // A file left by an earlier run could already hold the event and let the test pass without a
    // new one.
    std::filesystem::remove(file);
    eng::AnalyticsService::Instance().SetEventsFile(file);
    LoadSplash();
    Run(3.0);
    ASSERT_TRUE(Click("Yes"));
    ASSERT_TRUE(RunUntilScene("MainMenu"));
    EXPECT_EQ(Loads("MenuLoading"), 1);
    // Gives the SDK its second to come up, after which the analytics check can be waited for.
    Run(1.0);
    eng::AnalyticsService::Instance().WaitForChecks();
    ASSERT_TRUE(CustomAnalytics::analyticsReady.load());
    EXPECT_EQ(PrefKeys::ConsentAccepted.Get(), 1);
    EXPECT_EQ(PrefKeys::ConsentValue.Get(), 1);
    ASSERT_TRUE(MainMenuScript::mms);
    MainMenuScript::mms->RatebuttonClicked();
    // Read straight after the click with no wait, so the event must have reached the file by the
    // time RatebuttonClicked returns.
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_NE(all.str().find("RateUsMenu"), std::string::npos) << all.str();
}

}  // namespace
