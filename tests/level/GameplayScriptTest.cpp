// The level controller on the real gameplay scene.
#include "LevelFixture.h"

#include "level/FinalSelectedBus.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RainEffect.h"
#include "platform/render/RenderSettings.h"

using eng::Prefs;

namespace {

using GameplaySetup = LevelFixture;

// Checks everything a first start settles before the player touches the screen: level, truck,
// spawn point, sky, controls, objective text and the one analytics event.
TEST_F(GameplaySetup, FreshInstallPlaysLevelOneWithTheFirstTruckByDay) {
    Load(1);
    EXPECT_EQ(gs().levelNumber, 1);
    EXPECT_TRUE(Up(gs().levels[0]));
    EXPECT_FALSE(Up(gs().levels[1]));
    EXPECT_EQ(GameConstant::vehicleNo, 1);
    ASSERT_TRUE(gs().BUS);
    EXPECT_TRUE(gs().BUS->ActiveInHierarchy());
    // The vehicle number is used directly as the index, so the first truck is at 1, not 0. Levels
    // and spawn points are indexed from number - 1.
    EXPECT_EQ(gs().BUS.Get(), FinalSelectedBus::Sbh->Vehicles[1].Get());
    EXPECT_NEAR(glm::distance(gs().BUS->transform().Position(), gs().SpownPoint[0]->transform().Position()),
                0, 0.2);
    // A level gets twice its listed time, and none of it has gone while the objective dialog is
    // up.
    EXPECT_FLOAT_EQ(gs().totalTime, 2 * gs().levelTime[0] - 0.02f * 0);  // the clock waits for the objective
    EXPECT_EQ(GameConstant::sceneChange, 0);
    EXPECT_EQ(eng::RenderSettings::Current().skybox.name, "DaySky");
    EXPECT_EQ(gs().selectedControls, 1);
    EXPECT_EQ(Prefs::GetInt("SelectedControls"), 1);
    EXPECT_TRUE(Up(gs().ObjectiveDialog));
    EXPECT_EQ(gs().objectiveText->text, gs().levelobj[0]);
    EXPECT_FALSE(Up(gs().controls[0]));
    EXPECT_FALSE(gs().IsGameStarted);
    EXPECT_EQ(Events(), std::vector<std::string>{"User_Started_LevelNo_1"});
}

// Starting takes two steps. The objective button starts the clock but leaves the truck kinematic;
// only StartEngine frees it and shows the controls, so time runs while the player waits.
TEST_F(GameplaySetup, ConfirmingTheObjectiveStartsTheClockAndTheEngineStartReleasesTheTruck) {
    Load(1);
    auto* rb = gs().BUS->GetComponent<eng::Rigidbody>();
    ASSERT_TRUE(Click("okButtonClicked"));
    EXPECT_TRUE(gs().IsGameStarted);
    EXPECT_TRUE(rb->IsKinematic()) << "frozen until the engine starts";
    Run(1);
    EXPECT_NEAR(gs().totalTime, 2 * gs().levelTime[0] - 1, 0.05);
    ASSERT_TRUE(Click("StartEngine"));
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_TRUE(Up(gs().controls[0]));
}

// Night and rain are independent: level 4 has rain by day and level 5 rain by night. A sceneChange
// of 1 means the night light is on and the day light off.
TEST_F(GameplaySetup, LevelLooks) {
    struct Case {
        int level;
        const char* sky;
        int sceneChange;
        bool rain;
    } cases[] = {{1, "DaySky", 0, false},
                 {3, "NightSky", 1, false},
                 {4, "RainSky", 0, true},
                 {5, "RainSky", 1, true},
                 {10, "RainSky", 0, true}};
    for (const Case& c : cases) {
        // Each case gets its own gameplay, so sounds recorded for one level cannot satisfy the
        // check for the next.
        FreshGameplay f;
        GameplayScript& g = f.Load(c.level);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(eng::RenderSettings::Current().skybox.name, c.sky);
        EXPECT_EQ(GameConstant::sceneChange, c.sceneChange);
        EXPECT_EQ(Up(g.directionalLight_night), c.sceneChange == 1);
        EXPECT_EQ(Up(g.directionallight_day), c.sceneChange == 0);
        auto* rain = eng::Camera::Main()->gameObject().GetComponent<eng::RainEffect>();
        EXPECT_EQ(rain->Enabled(), c.rain);
        EXPECT_EQ(eng::AudioRecorder::Current().Played("rain"), c.rain);
        if (c.level == 5) {
            EXPECT_TRUE(eng::AudioRecorder::Current().Played("night_ambience"));
            EXPECT_FLOAT_EQ(g.GPSound->Volume(), 0.18f);
        }
    }
}

TEST_F(GameplaySetup, WithSoundOffNoAmbienceButTheRainStillSounds) {
    // Must be set before Load, because the ambience is started while the level sets itself up.
    PlayerPrefTags::isSoundOn = false;
    Load(4);
    EXPECT_FALSE(sounds().Played("day_ambience"));
    EXPECT_TRUE(sounds().Played("rain"));
}

// Up to 256 MB gives 250 and from 258 MB gives 600. Exactly 257 matches neither rule and keeps the
// camera's own value, so the table tests both sides of each edge.
TEST_F(GameplaySetup, FarClippingFollowsGraphicsMemory) {
    struct Case {
        int megabytes;
        float far;
    } cases[] = {{256, 250}, {257, 800 /* the scene's value */}, {258, 600}, {1024, 600}};
    for (const Case& c : cases) {
        FreshGameplay f;
        // Set before Load, since the distance is chosen during the level's setup.
        eng::Device::SetGraphicsMemorySize(c.megabytes);
        f.Load(1);
        EXPECT_FLOAT_EQ(GameplayScript::gsh->vehicleCam->GetComponent<eng::Camera>()->farClipPlane, c.far)
            << c.megabytes << " MB";
    }
}

// The number is clamped for play only: 11 plays 10, while 0 and negatives play 1. The largest int
// is included to show that no arithmetic on the stored value overflows on the way.
TEST_F(GameplaySetup, AStoredLevelOutsideOneToTenPlaysTheNearestLevel) {
    struct Case {
        int stored, played;
    } cases[] = {{11, 10}, {0, 1}, {-4, 1}, {2147483647, 10}};
    for (const Case& c : cases) {
        FreshGameplay f;
        eng::LogCapture log;
        GameplayScript& g = f.Load(c.stored);
        EXPECT_EQ(g.levelNumber, c.played);
        EXPECT_TRUE(Up(g.levels[size_t(c.played - 1)]));
        // The time must come from the played level's entry; indexing with the stored number would
        // read outside the list.
        EXPECT_FLOAT_EQ(g.totalTime, 2 * g.levelTime[size_t(c.played - 1)]);
        EXPECT_TRUE(log.Contains("does not exist; playing level " + std::to_string(c.played)));
        EXPECT_EQ(Prefs::GetInt("CurrentLevel"), c.stored) << "stored progress is left alone";
    }
}

TEST_F(GameplaySetup, ASelectedVehicleTheSceneLacksFallsBackToTheFirst) {
    // The scene carries the six garage vehicles; a seventh is stored by no garage.
    Prefs::SetInt("Selected Bus", 7);
    // Capturing begins before Load because the message is written during setup.
    eng::LogCapture log;
    Load(1);
    EXPECT_EQ(GameConstant::vehicleNo, 1);
    EXPECT_TRUE(gs().BUS);
    EXPECT_TRUE(log.Contains("Selected Bus 7"));
}

// Fractions are dropped, not rounded: 125.7 is 2 minutes and 5 seconds, and 599.99 stays at 9 : 59
// instead of turning into 10 : 00. Seconds are padded to two digits, minutes are not.
TEST(ClockText, MinutesAndSeconds) {
    struct Case {
        float t;
        const char* text;
    } cases[] = {{125.7f, "2 : 05"}, {9.5f, "0 : 09"},  {60, "1 : 00"},
                 {0, "0 : 00"},      {70.2f, "1 : 10"}, {599.99f, "9 : 59"}};
    for (const Case& c : cases) EXPECT_EQ(GameplayScript::ToMinuteSeconds(c.t), c.text) << c.t;
}

using GameplayClock = LevelFixture;

// The clock is taken below ten seconds twice, with a reward in between. The text turns red and
// then white again, but the warning sound may not repeat.
TEST_F(GameplayClock, TheTenSecondWarningComesOncePerLevel) {
    Load(1);
    StartDriving();
    gs().totalTime = 10.1f;
    // Takes the clock from 10.1 to about 9.9, just across the limit.
    Run(0.2);
    EXPECT_EQ(sounds().PlayCount("warning"), 1);
    EXPECT_EQ(gs().TimeText->color, eng::Color::Red());
    gs().totalTime = -0.01f;  // time up: the offer
    e.Frame(0.02f);
    EXPECT_TRUE(Up(gs().RewardedVideoDialogue));
    // Reward acts on the type chosen beforehand, so the type has to be set before the call; here
    // that skips the video itself.
    gs().RewardType = GameplayScript::WatchVideoType::TimeReward;
    gs().Reward();
    EXPECT_EQ(gs().TimeText->color, eng::Color::White());
    EXPECT_NEAR(gs().totalTime, 80, 0.05);
    gs().totalTime = 9;
    Run(0.5);
    EXPECT_EQ(sounds().PlayCount("warning"), 1);
}

TEST_F(GameplayClock, HeldClockKeepsItsTextWhileFuelDrains) {
    Load(1);
    StartDriving();
    gs().isTimeStoped = true;
    const std::string before = gs().TimeText->text;
    const float fuel = gs().Fuel();
    const float time = gs().totalTime;
    Run(2);
    EXPECT_FLOAT_EQ(gs().totalTime, time);
    EXPECT_EQ(gs().TimeText->text, before);
    EXPECT_NEAR(gs().Fuel(), fuel - 0.004f, 1e-4);
}

// Pausing sets the time scale to 0.01 and does not stop time fully, so one real second still takes
// 0.01 from the clock.
TEST_F(GameplayClock, PauseSlowsEverythingAHundredfoldAndWorksAfterTheEnd) {
    Load(1);
    StartDriving();
    const float time = gs().totalTime;
    ASSERT_TRUE(Click("pauseButtonClicked"));
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.01f);
    EXPECT_TRUE(Up(gs().pauseDialog));
    Run(1);
    EXPECT_NEAR(gs().totalTime, time - 0.01f, 1e-3);
    ASSERT_TRUE(Click("resumeButtonClicked"));
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1);
    EXPECT_TRUE(Up(gs().controls[0]));
    gs().GameOver();
    e.Frame(0.02f);
    eng::Input::TapKey(eng::Key::Escape);
    e.Frame(0.02f);
    EXPECT_TRUE(Up(gs().pauseDialog)) << "the back key opens the pause dialog after the level ended";
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.01f);
    auto ev = Events();
    // One event comes from the button and one from the back key, which shows that both take the
    // same path.
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "Pause_Button_Clicked"), 2);
}

// Running out of time first brings the offer, not the failure. The level stays open until the
// player declines.
TEST_F(GameplayClock, TheTimeOfferItsDeclineAndTheSecondTimeOut) {
    Load(1);
    StartDriving();
    gs().totalTime = 0.01f;
    Run(0.1);
    ASSERT_TRUE(Up(gs().RewardedVideoDialogue));
    EXPECT_FALSE(gs().isGameComplete);
    ASSERT_TRUE(Click("cross"));
    EXPECT_FALSE(gs().isGameComplete);
    // Declining only lets the failure happen; the next frame's update is what ends the level.
    e.Frame(0.02f);
    EXPECT_TRUE(gs().isGameComplete);
    EXPECT_TRUE(Up(gs().LevelFailDialog));
    EXPECT_EQ(gs().GameOverText->text, "Time Over!!!");
}

// Walks the whole path of a rewarded video: first click fetches, second click shows, closing it
// pays out. Once a video has been used, the next time-out ends the level without an offer.
TEST_F(GameplayClock, AWatchedVideoAddsEightySecondsAndTheNextTimeOutFailsAtOnce) {
    Load(1);
    StartDriving();
    gs().totalTime = 0.01f;
    Run(0.1);
    ASSERT_TRUE(Click("WatchVideoClicked_TimeEarn"));  // nothing ready yet: a fetch starts
    EXPECT_EQ(eng::AdMediation::Instance().FetchRequests(), 1);
    // Gives the fetch time to finish; clicking again too soon would find nothing ready to show.
    Run(0.6);
    ASSERT_TRUE(Click("WatchVideoClicked_TimeEarn"));
    ASSERT_TRUE(eng::AdMediation::Instance().IsShowing());
    // The video has to play to its end before the touch below closes it, since the reward is for a
    // finished one.
    Run(1.2);
    eng::Input::PointerDown(0, {5, 5});  // close the finished video
    e.Frame(0.02f);
    EXPECT_TRUE(gs().isRewardedVideo);
    EXPECT_NEAR(gs().totalTime, 80, 0.5);
    EXPECT_FALSE(Up(gs().RewardedVideoDialogue));
    // The truck must be released again after the offer, or the added time could not be used.
    EXPECT_FALSE(gs().BUS->GetComponent<eng::Rigidbody>()->IsKinematic());
    auto ev = Events();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "RewardedVideo_To_EarnTime"), 1);
    gs().totalTime = 0.01f;
    Run(0.1);
    EXPECT_TRUE(gs().isGameComplete);
    EXPECT_EQ(gs().GameOverText->text, "Time Over!!!");
}

TEST_F(GameplayClock, FuelDrainsWhileTheClockRunsAndAnEmptyTankFails) {
    Load(1);
    StartDriving();
    gs().SetFuel(0.001f);
    // One long frame would drain 0.002 from a tank holding 0.001. The result must be exactly 0, so
    // fuel does not go negative.
    e.Frame(1.0f);
    EXPECT_EQ(gs().Fuel(), 0);
    EXPECT_TRUE(gs().isGameComplete);
    EXPECT_TRUE(Up(gs().LevelFailDialog));
    EXPECT_EQ(gs().GameOverText->text, "Mission failed") << "the dialog keeps its text";
}

// With the clock below zero the offer is up and fuel stands still at 0.5. The empty-tank check
// still runs, so a tank set to 0 ends the level even then.
TEST_F(GameplayClock, WhileTheTimeOfferIsUpFuelStaysButEmptyStillFails) {
    Load(1);
    StartDriving();
    gs().totalTime = -1;
    gs().SetFuel(0.5f);
    Run(0.5);
    EXPECT_FLOAT_EQ(gs().Fuel(), 0.5f);
    gs().SetFuel(0);
    e.Frame(0.02f);
    EXPECT_TRUE(gs().isGameComplete);
}

TEST_F(GameplayClock, TheFuelRewardSetsSeventyPercent) {
    Load(1);
    StartDriving();
    // Starting above the reward shows that 0.7 is assigned, not added: a tank at 0.9 goes down to
    // it.
    gs().SetFuel(0.9f);
    gs().NotEnoughCashDialgueActive();
    gs().RewardType = GameplayScript::WatchVideoType::GasReward;
    gs().Reward();
    EXPECT_FLOAT_EQ(gs().Fuel(), 0.7f);
    EXPECT_FALSE(Up(gs().NotEnoughCash));
}

// Each press toggles the gear, so two presses must restore the starting state. The mirror is shown
// only in reverse.
TEST_F(GameplayClock, GearFlipsPedalDirectionAndTheMirror) {
    Load(1);
    StartDriving();
    ASSERT_TRUE(Click("GearButtonClicked"));
    EXPECT_FALSE(gs().isForward);
    EXPECT_TRUE(Up(gs().mirror));
    ASSERT_TRUE(Click("GearButtonClicked"));
    EXPECT_TRUE(gs().isForward);
    EXPECT_FALSE(Up(gs().mirror));
}

// Both exits are taken from a paused game, so each must put the time scale back to 1 or the next
// scene would run a hundred times too slowly. They differ on the checkpoint: restart keeps it,
// home clears it.
TEST_F(GameplayClock, HomeAndRestartRestoreTimeAndLeave) {
    Load(1);
    StartDriving();
    Prefs::SetInt("CheckPointStatus", 1);
    gs().pauseButtonClicked();
    gs().restartButtonClicked();
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1);
    EXPECT_EQ(Prefs::GetString("NextScene"), "GamePlay");
    EXPECT_EQ(Prefs::GetInt("CheckPointStatus"), 1) << "restart keeps a reached checkpoint";
    // The button only asks for the scene; the change itself happens in a later frame.
    e.Frame(0.02f);
    EXPECT_EQ(scenes().ActiveSceneName(), "GamePlay");
    // Gives the reloaded scene another frame before its controller is used again.
    e.Frame(0.02f);
    gs().pauseButtonClicked();
    gs().homeButtonClicked();
    EXPECT_EQ(Prefs::GetInt("CheckPointStatus"), 0);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1);
}

}  // namespace
