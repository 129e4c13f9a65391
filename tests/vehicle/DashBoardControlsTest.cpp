// The dashboard on a small fixture (a truck with hidden lights and the button pairs), and on
// the real gameplay scene where the lights start hidden and the level sets up after it.
#include <gtest/gtest.h>

#include "../level/LevelFixture.h"
#include "../platform/animation/AnimTestAssets.h"
#include "core/GameConstant.h"
#include "core/PrefKeys.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/ScopedPrefs.h"
#include "platform/ui/Text.h"
#include "vehicle/DashBoardControls.h"

namespace {

// A hand-built truck and panel stand in for the scene, and the tests call the dashboard's handlers
// directly or by name, then read which objects are shown and which sounds were recorded. The
// lights are bound by tag on the first frame, so tests that need them run one frame before
// pressing anything. GameConstant and PlayerPrefTags are static state that outlives a test, which
// is why setup resets them. The later tests load real levels instead, to check that the same
// binding and the night setting hold when the level sets itself up.
class DashboardFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        GameConstant::Reset();
        PlayerPrefTags::Reset();
        truck = Make("Truck");
        eng::GameObject* lights = Make("Lights", truck);
        // Only the tags lead to the three lights: their fields on the dashboard are left unset,
        // and the objects start inactive, so the search has to reach hidden objects too.
        left = Make("IndicatorL", lights, "BL_Indicator", false);
        right = Make("IndicatorR", lights, "BR_Indicator", false);
        front = Make("FrontLight", lights, "FrontLight", false);
        eng::GameObject* panel = Make("Dashboard");
        d = panel->AddComponent<DashBoardControls>();
        d->leftOn = Make("leftOn", panel);
        d->leftOff = Make("leftOff", panel, "Untagged", false);
        d->rightOn = Make("rightOn", panel);
        d->rightOff = Make("rightOff", panel, "Untagged", false);
        d->neutralOn = Make("neutralOn", panel);
        d->neutralOff = Make("neutralOff", panel, "Untagged", false);
        d->frontLIghtOn = Make("frontLIghtOn", panel);
        d->frontLIghtOff = Make("frontLIghtOff", panel, "Untagged", false);
        d->SeatBeltUI = Make("SeatBelt", panel);
        d->InButton = Make("InButton", panel, "Untagged", false);
        d->OutButton = Make("OutButton", panel);
        d->SlidingMenu = Make("SlidingMenu", panel);
        d->SlidingMenu->AddComponent<eng::Animator>();
        eng::GameObject* warning = Make("Warning", panel, "Untagged", false);
        d->warningText = warning->AddComponent<eng::Text>();
        // Both audio sources sit on the panel, so the tests ask for stops by the object name
        // "Dashboard" and for plays by clip name.
        d->indicatorSound = panel->AddComponent<eng::AudioSource>();
        d->indicatorSound->SetClip("indicator");
        d->engineStartSound = panel->AddComponent<eng::AudioSource>();
        d->engineStartSound->SetClip("engine_start");
        d->engineStarUi = Make("EngineStart", panel);
        d->controls = {Make("Pedals", panel, "Untagged", false)};
    }
    // Without a parent the object stays at the root. The active flag is set last, after the parent
    // and the tag are in place.
    eng::GameObject* Make(const char* name, eng::GameObject* parent = nullptr, const char* tag = "Untagged",
                          bool active = true) {
        eng::GameObject* g = e.CreateObject(name);
        if (parent) g->transform().SetParent(&parent->transform());
        g->SetTag(tag);
        g->SetActive(active);
        return g;
    }
    // A null reference counts as not shown, and so does an active object under a hidden parent.
    static bool Up(const eng::Ref<eng::GameObject>& g) { return g && g->ActiveInHierarchy(); }
    // Lights and button pairs as 1 (shown) and 0: L R leftOn leftOff rightOn rightOff neutralOn neutralOff.
    std::string Indicators() const {
        std::string s;
        for (auto& g : {d->LeftIndicator, d->rightIndicator, d->leftOn, d->leftOff, d->rightOn, d->rightOff,
                        d->neutralOn, d->neutralOff})
            s += Up(g) ? '1' : '0';
        return s;
    }
    eng::AudioRecorder& sounds() { return eng::AudioRecorder::Current(); }

    // Declared before the engine, so it is destroyed after it: the engine still shuts down within
    // the scoped preferences.
    eng::ScopedPrefs prefs;
    eng::Engine e;
    // Plain pointers to objects made through e; the fixture doesn't delete them.
    eng::GameObject *truck = nullptr, *left = nullptr, *right = nullptr, *front = nullptr;
    DashBoardControls* d = nullptr;
};

TEST_F(DashboardFixture, FindsTheHiddenLightsByTagAtItsFirstFrame) {
    e.Frame(0.02f);
    EXPECT_EQ(d->LeftIndicator.Get(), left);
    EXPECT_EQ(d->rightIndicator.Get(), right);
    EXPECT_EQ(d->frontLight.Get(), front);
    EXPECT_FALSE(Up(left) || Up(right) || Up(front)) << "by day";
    // Pressing works on a light that has been hidden since it was made, which shows the reference
    // was bound and not just the tag found.
    d->LeftIndicatorClicked();
    EXPECT_TRUE(Up(left));
}

TEST_F(DashboardFixture, IndicatorAndHazardButtons) {
    struct Case {
        std::vector<const char*> presses;
        // Read "10011010" as left light lit, right dark; leftOn hidden and leftOff shown; rightOn
        // shown and rightOff hidden; neutralOn shown and neutralOff hidden. At rest the string is
        // "00101010".
        const char* shown;  // L R leftOn leftOff rightOn rightOff neutralOn neutralOff
        // These count calls, not time: left, then hazard, then hazard off starts the tick twice
        // and stops it once.
        int ticks, stops;
    } cases[] = {
        {{"LeftIndicatorClicked"}, "10011010", 1, 0},
        {{"rightIndicatorClicked"}, "01100110", 1, 0},
        // The right light goes dark, its button returns to "on", the tick starts again.
        {{"rightIndicatorClicked", "LeftIndicatorClicked"}, "10011010", 2, 0},
        // Hazard over one indicator: both lights, both indicator buttons back to "on".
        {{"LeftIndicatorClicked", "neutralStart"}, "11101001", 2, 0},
        // Stopping one side under the hazard hides that side only and stops the tick.
        {{"neutralStart", "LeftIndicatorStop"}, "01101001", 1, 1},
        {{"rightIndicatorClicked", "rightIndicatorClickedStop"}, "00101010", 1, 1},
        {{"neutralStart", "neutralStop"}, "00101010", 1, 1},
        {{"LeftIndicatorClicked", "neutralStart", "neutralStop"}, "00101010", 2, 1},
    };
    e.Frame(0.02f);
    for (const Case& c : cases) {
        // All cases share one dashboard, so the three stops bring it back to rest first. The
        // recorder is cleared after them, or their own stops would be counted in the case.
        d->neutralStop();
        d->LeftIndicatorStop();
        d->rightIndicatorClickedStop();
        sounds().Clear();
        std::string trace;
        for (const char* op : c.presses) {
            ASSERT_TRUE(d->Call(op)) << op;
            trace += std::string(op) + " ";
        }
        EXPECT_EQ(Indicators(), c.shown) << trace;
        EXPECT_EQ(sounds().PlayCount("indicator"), c.ticks) << trace;
        EXPECT_EQ(sounds().StopCountOn("Dashboard"), c.stops) << trace;
    }
}

TEST_F(DashboardFixture, TheFrontLightShinesAtNightOnly) {
    e.Frame(0.02f);
    // 0 stands for day and 1 for night. The light is switched off again at the end of each round,
    // so the second starts from the same state.
    for (int sceneChange : {0, 1}) {
        GameConstant::sceneChange = sceneChange;
        d->frontLightClicked();
        EXPECT_EQ(Up(front), sceneChange == 1) << sceneChange;
        EXPECT_FALSE(Up(d->frontLIghtOn));
        EXPECT_TRUE(Up(d->frontLIghtOff)) << "the buttons switch by day too";
        d->frontLightoff();
        EXPECT_FALSE(Up(front));
        EXPECT_TRUE(Up(d->frontLIghtOn));
        EXPECT_FALSE(Up(d->frontLIghtOff));
    }
}

TEST_F(DashboardFixture, WithNoLevelControllerTheFirstFrameTakesTheNightAsItIs) {
    // Has to be set before the first frame, which reads it; no button is pressed in this test.
    GameConstant::sceneChange = 1;
    e.Frame(0.02f);
    EXPECT_TRUE(Up(front));
}

TEST_F(DashboardFixture, TheSeatBeltWarnsOnlyWhileMovingAndTheWarningHidesItself) {
    e.Frame(0.02f);
    d->SeatBelt();
    EXPECT_FALSE(Up(d->SeatBeltUI));
    EXPECT_EQ(sounds().StopCountOn("Dashboard"), 1);
    EXPECT_FALSE(d->warningText->gameObject().ActiveSelf()) << "no message at or below 1";

    // The press above hid the button, so it is shown again before the second press, this time with
    // a speed over the threshold of 1.
    d->SeatBeltUI->SetActive(true);
    PrefKeys::CarSpeed.SetTransient(1.5f);
    d->SeatBelt();
    EXPECT_TRUE(d->warningText->gameObject().ActiveSelf());
    EXPECT_EQ(d->warningText->text, "your expiernce points deducted becouase of seat belt -50 xp");
    EXPECT_EQ(PrefKeys::XP.Get(), 0) << "nothing is taken";
    // 120 frames of 0.02 s make 2.4 s, with the warning still up; ten more make 2.6 s, with it
    // gone. The two checks bracket the 2.5 s delay.
    for (int i = 0; i < 120; ++i) e.Frame(0.02f);
    EXPECT_TRUE(d->warningText->gameObject().ActiveSelf());
    for (int i = 0; i < 10; ++i) e.Frame(0.02f);
    EXPECT_FALSE(d->warningText->gameObject().ActiveSelf()) << "2.5 s later";
    EXPECT_EQ(d->warningText->text, "");

    sounds().Clear();
    d->playSeatBeltSound();
    EXPECT_EQ(sounds().PlayCount("indicator"), 0) << "the belt button is hidden";
    // The second SeatBelt press hid the button again; with it shown the same call plays the clip.
    d->SeatBeltUI->SetActive(true);
    d->playSeatBeltSound();
    EXPECT_EQ(sounds().PlayCount("indicator"), 1);
}

TEST_F(DashboardFixture, TheEngineStartShowsTheControlsAndTheTutorialKeyIsSetOnceInLevelOne) {
    struct Case {
        // Level 1 with the key at 0 stores 1, level 2 leaves it at 0, and a key already at 1 stays
        // 1.
        int level, tutorial, stored;
    } cases[] = {{1, 0, 1}, {2, 0, 0}, {1, 1, 1}};
    for (const Case& c : cases) {
        // Each case gets its own preference scope inside the fixture's, so a stored key doesn't
        // reach the next one.
        eng::ScopedPrefs fresh;
        PrefKeys::Tutorial.Set(c.tutorial);
        d->levelNumber = c.level;
        d->engineStarUi->SetActive(true);
        d->StartEngine();
        EXPECT_TRUE(Up(d->controls[0]));
        EXPECT_FALSE(Up(d->engineStarUi));
        EXPECT_EQ(PrefKeys::Tutorial.Get(), c.stored) << c.level << "/" << c.tutorial;
    }
    EXPECT_TRUE(sounds().Played("engine_start"));
}

TEST_F(DashboardFixture, WithMusicOffNothingSoundsButStoppingStillWorks) {
    PlayerPrefTags::isMusicOn = false;
    e.Frame(0.02f);
    d->LeftIndicatorClicked();
    d->neutralStart();
    d->StartEngine();
    d->SeatBeltUI->SetActive(true);
    d->playSeatBeltSound();
    // No clip is named, so a play of any sound at all would fail this.
    EXPECT_EQ(sounds().Count(eng::AudioQuery(eng::AudioEventKind::Play)), 0);
    d->neutralStop();
    // The stop is recorded although nothing was playing, so stopping doesn't depend on the music
    // switch.
    EXPECT_EQ(sounds().StopCountOn("Dashboard"), 1);
    PlayerPrefTags::Reset();
}

TEST_F(DashboardFixture, TheSlidingPanelAndTheBeams) {
    animtest::AssetScope scope;
    // The controller declares both Bool parameters the panel sets. It is assigned to the animator
    // before the first call, so that GetBool has values to read back.
    animtest::AddController("DashSlide", R"({
        "parameters": [{"name": "IsInAnim", "type": "Bool"}, {"name": "IsOutAnim", "type": "Bool"}],
        "states": [{"name": "Idle"}]})");
    eng::LogCapture log;
    auto* animator = d->SlidingMenu->GetComponent<eng::Animator>();
    animator->controller = eng::AssetRef<eng::AnimatorController>("DashSlide");
    // The two flags are exclusive: sliding out sets one, clears the other and leaves only the
    // button for the way back in.
    d->PlayoutANim();
    EXPECT_FALSE(animator->GetBool("IsInAnim"));
    EXPECT_TRUE(animator->GetBool("IsOutAnim"));
    EXPECT_TRUE(Up(d->InButton));
    EXPECT_FALSE(Up(d->OutButton));
    EXPECT_TRUE(log.Contains("out anim"));
    d->PlayinANim();
    EXPECT_TRUE(animator->GetBool("IsInAnim"));
    EXPECT_FALSE(animator->GetBool("IsOutAnim"));
    EXPECT_FALSE(Up(d->InButton));
    EXPECT_TRUE(Up(d->OutButton));
    // Taken before the beam calls and compared after them: they leave the lights and button pairs
    // as they were.
    const std::string before = Indicators();
    d->lowBeem();
    d->highBeem();
    EXPECT_TRUE(log.Contains("front light high"));
    EXPECT_EQ(Indicators(), before);
}

// ---- The real gameplay scene ----

using DashboardInTheLevel = LevelFixture;

TEST_F(DashboardInTheLevel, TheLightButtonsReachTheTrucksHiddenLights) {
    Load(1);
    auto* d = eng::FindObjectOfType<DashBoardControls>();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->LeftIndicator) << "found although it starts hidden";
    // The light found has to belong to the vehicle being driven, not merely carry the right tag.
    EXPECT_TRUE(d->LeftIndicator->transform().IsChildOf(gs().BUS->transform()));
    ASSERT_TRUE(d->Call("LeftIndicatorClicked"));
    EXPECT_TRUE(d->LeftIndicator->ActiveInHierarchy());
    ASSERT_TRUE(d->Call("neutralStart"));
    EXPECT_TRUE(d->rightIndicator->ActiveInHierarchy());
}

TEST_F(DashboardInTheLevel, TheFrontLightFollowsTheLevelBeingPlayedNotThePreviousOne) {
    struct Case {
        int previousSceneChange, level;
        // Each expected value is the opposite of what the leftover setting would give: level 3
        // after a 0 is lit, level 1 after a 1 is dark.
        bool lit;
    } cases[] = {{0, 3, true}, {1, 1, false}, {0, 9, true}, {1, 4, false}};
    for (const Case& c : cases) {
        FreshGameplay f;
        // Set before Load to play the part of the level before; a dashboard that kept this value
        // would fail the case.
        GameConstant::sceneChange = c.previousSceneChange;
        f.Load(c.level);
        // Asked of this case's own engine, since each case makes a new one.
        auto* d = f.engine.FindObjectOfType<DashBoardControls>();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->frontLight);
        EXPECT_EQ(d->frontLight->ActiveSelf(), c.lit) << "level " << c.level;
        EXPECT_EQ(d->levelNumber, c.level);
    }
}

// The seat-belt reminder: the dashboard's own clip asks for it every few seconds; it ticks
// once the engine runs and the seat-belt button shows, until the belt is fastened.
TEST_F(DashboardInTheLevel, TheSeatBeltReminderTicksFromTheEngineStartUntilTheBeltIsOn) {
    Load(1);
    Run(7, 0.05f);
    EXPECT_EQ(sounds().PlayCount("indicator_tick"), 0) << "no reminder before the engine runs";
    StartDriving();
    Run(6.5, 0.05f);
    EXPECT_GE(sounds().PlayCount("indicator_tick"), 1);
    ASSERT_TRUE(Click("SeatBelt"));
    EXPECT_GE(sounds().StopCount("indicator_tick"), 1);
    // Only events after this mark are looked at, which leaves out the ticks and the stop already
    // recorded. The 13 s that follow are twice the 6.5 s in which at least one tick came before.
    const size_t mark = sounds().Mark();
    Run(13, 0.05f);
    for (const eng::AudioEvent& ev : sounds().Since(mark)) EXPECT_NE(ev.clip, "indicator_tick");
}

}  // namespace
