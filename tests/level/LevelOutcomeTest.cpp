// Completion, failure, cash and the rate prompt.
#include "LevelFixture.h"

#include <limits>

#include "platform/physics/Rigidbody.h"

using eng::Prefs;

namespace {

using LevelOutcome = LevelFixture;

// On a fresh store, finishing level one pays 2000 and raises the unlocked count to 2. The dialog,
// the unlock and the hidden vehicle are checked with no frame run after GameComplete, so they must
// happen within that call; the cash text is what needs frames.
TEST_F(LevelOutcome, FirstCompletionOfLevelOneCountsTwoThousandAndOpensLevelTwo) {
    Load(1);
    StartDriving();
    gs().GameComplete();
    EXPECT_TRUE(gs().isGameComplete);
    EXPECT_TRUE(gs().BUS->GetComponent<eng::Rigidbody>()->IsKinematic());
    EXPECT_FALSE(gs().BUS->ActiveSelf());
    EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlocked"), 2);
    EXPECT_TRUE(Up(gs().LevelCompleteDialog));
    EXPECT_FALSE(Up(gs().RateUsDialogue));
    std::vector<std::string> shown;
    // 200 frames of 0.02 s make four seconds, enough for the count-up to reach its end. It climbs
    // by 200, so 2000 takes ten steps, and with the starting "0" that gives the eleven texts
    // expected below.
    for (int i = 0; i < 200; ++i) {
        e.Frame(0.02f);
        const std::string t = gs().totalxpText->text;
        // Storing a text when it differs from the last one makes the list independent of how many
        // frames each figure stays up, while a skipped or repeated step would still show.
        if (shown.empty() || shown.back() != t) shown.push_back(t);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "200", "400", "600", "800", "1000", "1200", "1400",
                                               "1600", "1800", "2000"}));
    EXPECT_EQ(Prefs::GetInt("XP"), 2000);
    EXPECT_EQ(gs().CoinBarText->text, "2000");
    EXPECT_TRUE(sounds().Played("level_complete"));
    auto ev = Events();
    EXPECT_EQ(ev.back(), "User_Completed_LevelNo_1");
}

TEST_F(LevelOutcome, TheRewardIsNeverLostByLeavingEarlyOrByTheDoubleCash) {
    Load(1);
    StartDriving();
    gs().GameComplete();
    e.Frame(0.02f);
    // LoadScene makes the switch on the next frame, so the count-up has had no time to reach 2000
    // when the scene goes. The full amount in the store therefore can't depend on the count-up
    // finishing.
    scenes().LoadScene("Empty");  // the player leaves at once
    e.Frame(0.02f);
    EXPECT_EQ(Prefs::GetInt("XP"), 2000);

    // The store carries over, so level two starts with 2000 already banked. Its reward and the
    // doubling must add 4000 to that, even though the second payment begins before the first
    // count-up has ended.
    Load(2);
    StartDriving();
    gs().GameComplete();
    Run(0.5);
    gs().RewardType = GameplayScript::WatchVideoType::DoubleCashReward;
    gs().Reward();  // while the first count-up still runs
    Run(5);
    EXPECT_EQ(Prefs::GetInt("XP"), 2000 + 4000);
}

// The count tested is the one after the completion. Finishing level 2 as the newest raises 2 to 3,
// so the prompt comes; finishing level 4 gives 5, so it doesn't. Replaying level 1 with 6 unlocked
// leaves 6, which still prompts. The third row also reaches 3 but is already rated.
TEST_F(LevelOutcome, RatePromptOnMultiplesOfThreeUnlessRated) {
    struct Case {
        int current, unlocked, rated;
        bool prompt;
    } cases[] = {{1, 1, 0, false}, {2, 2, 0, true}, {2, 2, 1, false}, {1, 6, 0, true},
                 {4, 4, 0, false}, {5, 5, 0, true}, {8, 8, 0, true}};
    for (const Case& c : cases) {
        // Must be made before the keys are set, or they would go to the previous store. A new one
        // for each row also keeps one row's unlocked count and rating out of the next.
        FreshGameplay f;
        Prefs::SetInt("TotalLevelsUnlocked", c.unlocked);
        Prefs::SetInt("AlreadyRated", c.rated);
        f.Load(c.current);
        GameplayScript::gsh->GameComplete();
        EXPECT_EQ(Up(GameplayScript::gsh->RateUsDialogue), c.prompt) << c.current << "/" << c.unlocked;
    }
}

TEST_F(LevelOutcome, RatingOpensTheStorePageAndIsRemembered) {
    Prefs::SetInt("CurrentLevel", 2);
    // With level 2 as the newest, completing it makes the count 3, which brings up the prompt.
    // Without that the click below would find no active button.
    Prefs::SetInt("TotalLevelsUnlocked", 2);
    Load(2);
    gs().GameComplete();
    ASSERT_TRUE(Click("RateUsCliShowLevelCompleteDialogcked"));
    EXPECT_FALSE(Up(gs().RateUsDialogue));
    EXPECT_TRUE(Up(gs().LevelCompleteDialog));
    EXPECT_EQ(Prefs::GetInt("AlreadyRated"), 1);
    // Stops the test here if no page was opened, since back() on an empty list is undefined.
    ASSERT_FALSE(eng::Device::OpenedUrls().empty());
    EXPECT_EQ(eng::Device::OpenedUrls().back(), eng::AdMediation::Instance().RatingPageAddress());
}

// Level 1 lies below the five already unlocked, so the count stays at 5, but the replay still pays
// its full 2000.
TEST_F(LevelOutcome, ReplayingAnOlderLevelOpensNothingNew) {
    Prefs::SetInt("TotalLevelsUnlocked", 5);
    Load(1);
    gs().GameComplete();
    EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlocked"), 5);
    Run(4);
    EXPECT_EQ(Prefs::GetInt("XP"), 2000);
}

// The next number is stored whichever scene follows: level 4 stores 5 and plays it, while level 5
// stores 6 and still goes to the menu.
TEST_F(LevelOutcome, NextChainsUpToLevelFiveThenGoesToTheMenu) {
    struct Case {
        int level;
        std::string scene;
    } cases[] = {{1, "GamePlay"}, {4, "GamePlay"}, {5, "MainMenu"}, {10, "MainMenu"}};
    for (const Case& c : cases) {
        FreshGameplay f;
        eng::LogCapture log;
        f.Load(c.level);
        GameplayScript::gsh->GameComplete();
        // A slowed clock left by the finished level would carry into the next scene, so Next has
        // to put the scale back to 1.
        eng::Time::SetTimeScale(0.01f);
        GameplayScript::gsh->NextButtonClicked();
        EXPECT_EQ(Prefs::GetInt("CurrentLevel"), c.level + 1);
        EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1);
        f.engine.Frame(0.02f);  // the switch
        f.engine.Frame(0.02f);  // the new level's set-up
        if (c.scene == "GamePlay")
            EXPECT_EQ(GameplayScript::gsh->levelNumber, c.level + 1);
        else
            EXPECT_TRUE(log.Contains("MainMenu")) << "the menu is asked for";
    }
}

TEST_F(LevelOutcome, FailureMessagesByCause) {
    struct Case {
        const char* cause;
        const char* text;
    } cases[] = {{"TimeOver", "Time Over!!!"},
                 {"Gameover_HitMan", "You Hit A Man!!!"},
                 {"GameOver", "Mission failed"},
                 {"ShowRanOutFuelDialog", "Mission failed"},
                 {"hitWithMan", "You dropped your cargo or you ran over somebody !!!"}};
    for (const Case& c : cases) {
        FreshGameplay f;
        GameplayScript& g = f.Load(1);
        // This cause is a stored flag, not a method to call. ShowGameOverDialog picks its message
        // from the flag and resets it to 0, so a later failure doesn't repeat the message.
        if (std::string(c.cause) == "hitWithMan") {
            Prefs::SetInt("hitWithMan", 1);
            g.ShowGameOverDialog();
            EXPECT_EQ(Prefs::GetInt("hitWithMan"), 0);
        } else {
            g.Call(c.cause);
        }
        EXPECT_EQ(g.GameOverText->text, c.text) << c.cause;
        EXPECT_TRUE(g.isGameComplete);
        EXPECT_TRUE(Up(g.LevelFailDialog));
        EXPECT_FALSE(g.BUS->ActiveSelf());
    }
}

TEST_F(LevelOutcome, AFailureSilencesTheEngineAndLogsEachTime) {
    Load(3);
    eng::GameObject* engine = eng::GameObject::Find("ArmyTruck/EngineSound");
    ASSERT_NE(engine, nullptr);
    gs().ShowGameOverDialog();
    gs().ShowGameOverDialog();
    auto ev = Events();
    // Unlike a completion, which counts once, each failure report logs its own event, so two calls
    // give two.
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "User_Failed_LevelNo_3"), 2);
    EXPECT_FALSE(engine->ActiveSelf());
}

TEST_F(LevelOutcome, ALevelCompletesOnceHoweverOftenItIsReported) {
    Load(1);
    StartDriving();
    gs().GameComplete();
    // Half a second leaves the count-up still running when the second report arrives. A second
    // payment would show as 4000 in the store, and a second pass as another event or sound.
    Run(0.5);
    gs().GameComplete();  // a second zone, or the station's second routine
    Run(4);
    EXPECT_EQ(Prefs::GetInt("XP"), 2000);
    EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlocked"), 2);
    auto ev = Events();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "User_Completed_LevelNo_1"), 1);
    EXPECT_EQ(sounds().PlayCount("level_complete"), 1);
}

TEST_F(LevelOutcome, EnteringTheFillingStationTwicePaysOnce) {
    Load(1);
    StartDriving();
    eng::GameObject* station = eng::GameObject::Find("FuelStationTrigger");
    ASSERT_NE(station, nullptr);
    const eng::Vector3 inside = station->transform().Position() + eng::Vector3(0, 1.0f, 0);
    gs().BUS->transform().SetPosition(inside);
    Run(0.3);
    // Moves the vehicle out of the trigger, so that the next placement is a new entry. The 0.3 s
    // runs give the physics 15 frames to notice each move.
    gs().BUS->transform().SetPosition({0, 1.2f, -12});
    Run(0.3);
    gs().BUS->transform().SetPosition(inside);  // back in within the count-down
    Run(0.3);
    Run(10);
    EXPECT_TRUE(Up(gs().LevelCompleteDialog));
    EXPECT_EQ(Prefs::GetInt("XP"), 2000);
    auto ev = Events();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "User_Completed_LevelNo_1"), 1);
}

TEST_F(LevelOutcome, AFailedLevelIsNotCompletedAfterwards) {
    Load(1);
    StartDriving();
    gs().TimeOver();
    gs().GameComplete();
    Run(4);
    EXPECT_EQ(Prefs::GetInt("XP"), 0);
    // Checks for the key itself: after a failure the unlocked count must not be written at all,
    // not even with its old value.
    EXPECT_FALSE(Prefs::HasKey("TotalLevelsUnlocked"));
    EXPECT_FALSE(Up(gs().LevelCompleteDialog));
    EXPECT_TRUE(Up(gs().LevelFailDialog));
}

// Level 11 is what the store holds after the last level is finished. It is played as level 10, and
// the events, the unlocked count and Next all go by the level played: Next stores 10 + 1 = 11
// again, not 12.
TEST_F(LevelOutcome, AStoredElevenPlaysAndFinishesLevelTen) {
    Prefs::SetInt("TotalLevelsUnlocked", 11);
    eng::LogCapture log;
    Load(11);
    gs().GameComplete();
    EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlocked"), 11) << "level 10 again opens nothing new";
    EXPECT_FALSE(Up(gs().RateUsDialogue));
    auto ev = Events();
    EXPECT_EQ(ev, (std::vector<std::string>{"User_Started_LevelNo_10", "User_Completed_LevelNo_10"}));
    EXPECT_EQ(log.Count("Stored level 11 does not exist; playing level 10"), 1);
    gs().NextButtonClicked();
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 11);
    e.Frame(0.02f);
    EXPECT_EQ(scenes().ActiveSceneName(), "MainMenu");

    FreshGameplay f;  // failing it names level 10 too
    f.Load(11).ShowGameOverDialog();
    EXPECT_EQ(Events().back(), "User_Failed_LevelNo_10");
}

TEST_F(LevelOutcome, FinishingLevelTenAsTheNewestOpensElevenAndGoesToTheMenu) {
    Prefs::SetInt("TotalLevelsUnlocked", 10);
    Load(10);
    gs().GameComplete();
    EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlocked"), 11);
    gs().NextButtonClicked();
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 11);
    e.Frame(0.02f);
    EXPECT_EQ(scenes().ActiveSceneName(), "MainMenu");
}

TEST_F(LevelOutcome, CashNearTheLimitSaturates) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // The reward of 2000 would pass the largest int by 1500, so the sum has to stop at the limit
    // instead of overflowing. The doubling then starts from the limit itself and must leave it
    // unchanged.
    Prefs::SetInt("XP", kMax - 500);
    Load(1);
    gs().GameComplete();
    Run(4);
    EXPECT_EQ(Prefs::GetInt("XP"), kMax);
    EXPECT_EQ(gs().totalxpText->text, std::to_string(kMax));
    EXPECT_EQ(gs().CoinBarText->text, std::to_string(kMax));
    gs().RewardType = GameplayScript::WatchVideoType::DoubleCashReward;
    gs().Reward();
    Run(3);
    EXPECT_EQ(Prefs::GetInt("XP"), kMax);
}

TEST_F(LevelOutcome, DoubleCashPaysOncePerCompletionAndItsButtonGoes) {
    Load(1);
    StartDriving();
    gs().RewardType = GameplayScript::WatchVideoType::DoubleCashReward;
    // The 2000 asserted after the completion shows that this early call neither paid anything nor
    // was kept for later.
    gs().Reward();  // a video before the level is completed doubles nothing
    gs().GameComplete();
    Run(4);
    ASSERT_EQ(Prefs::GetInt("XP"), 2000);
    ASSERT_TRUE(Up(gs().doubleCashButton));
    WatchVideo("WatchVideoClicked_DoubleReward");
    EXPECT_FALSE(Up(gs().doubleCashButton)) << "paid: the button goes";
    EXPECT_FALSE(Click("WatchVideoClicked_DoubleReward"));
    // Two more completed videos (asked for on another screen, or a stale choice) pay nothing.
    eng::AdMediation::Instance().RewardedCompleted.Raise();
    eng::AdMediation::Instance().RewardedCompleted.Raise();
    Run(4);
    EXPECT_EQ(Prefs::GetInt("XP"), 4000);
    auto ev = Events();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "RewardedVideo_To_DoubleCash"), 1);
}

// Once a level is decided nothing changes it: for every in-level offer, the offer goes with the
// decision, its count-down fails nothing, and a video watched for it afterwards pays nothing.
TEST_F(LevelOutcome, NoOfferChangesADecidedLevel) {
    using Reward = GameplayScript::WatchVideoType;
    struct Case {
        const char* name;
        int level;
        Reward reward;
        bool completed;  // the level is completed under the offer, else it fails
    } cases[] = {{"revive", 3, Reward::CargoFallReward, true}, {"time", 1, Reward::TimeReward, true},
                 {"fuel", 1, Reward::GasReward, true},         {"revive", 3, Reward::CargoFallReward, false},
                 {"time", 1, Reward::TimeReward, false},       {"fuel", 1, Reward::GasReward, false}};
    for (const Case& c : cases) {
        FreshGameplay f;
        GameplayScript& g = f.Load(c.level);
        g.okButtonClicked();
        f.engine.Frame(0.02f);
        eng::Ref<eng::GameObject> offer;
        switch (c.reward) {
            case Reward::CargoFallReward:
                // The fall isn't played out here, so its flag is set by hand and its dialog is
                // shown below. The other two offers come up through the game's own steps.
                g.cargofalls = true;
                offer = g.RewardedVideoDialogue_cargofall;
                break;
            case Reward::TimeReward:
                // Less than one 0.02 s frame, so the clock runs out on the next frame and brings
                // up the offer itself.
                g.totalTime = 0.01f;
                offer = g.RewardedVideoDialogue;
                break;
            default:
                g.NotEnoughCashDialgueActive();
                offer = g.NotEnoughCash;
        }
        if (c.reward == Reward::CargoFallReward) offer->SetActive(true);  // the fall's own step
        for (int i = 0; i < 10; ++i) f.engine.Frame(0.02f);
        ASSERT_TRUE(Up(offer)) << c.name;
        // Selects the offer's reward as if its video had been chosen, so the late video has
        // something it could wrongly pay.
        g.RewardType = c.reward;
        if (c.completed)
            g.GameComplete();  // the zone under the offer
        else
            g.GameOver();
        EXPECT_FALSE(Up(offer)) << c.name << ": the offer goes with the decision";
        // Taken after the decision, so a later difference in clock, fuel or position can come from
        // just the late video or the count-down.
        const float time = g.totalTime, fuel = g.Fuel();
        const eng::Vector3 at = g.BUS->transform().Position();
        eng::AdMediation::Instance().RewardedCompleted.Raise();   // its video, watched too late
        // 220 frames of 0.05 s make eleven seconds.
        for (int i = 0; i < 11 * 20; ++i) f.engine.Frame(0.05f);  // past any count-down
        EXPECT_EQ(Up(g.LevelFailDialog), !c.completed) << c.name;
        EXPECT_EQ(Up(g.LevelCompleteDialog), c.completed) << c.name;
        EXPECT_FLOAT_EQ(g.totalTime, time) << c.name;
        EXPECT_FLOAT_EQ(g.Fuel(), fuel) << c.name;
        EXPECT_EQ(g.BUS->transform().Position(), at) << c.name;
        const auto ev = eng::AnalyticsService::Instance().SentEvents();
        const std::string failed = "User_Failed_LevelNo_" + std::to_string(c.level);
        EXPECT_EQ(std::count(ev.begin(), ev.end(), failed), c.completed ? 0 : 1) << c.name;
        EXPECT_EQ(Prefs::GetInt("XP"), c.completed ? 2000 : 0) << c.name;
        // The analytics service is shared by the whole process, so a new engine doesn't empty it.
        // Without this, the failure of the "time" row on level 1 would be counted again in the
        // "fuel" row.
        eng::AnalyticsService::Instance().ClearSent();
    }
}

// The filling station's cut-scene with the clock running out under it: the time offer comes up,
// the station completes the level, and the offer's count-down fails nothing.
TEST_F(LevelOutcome, TheTimeOfferUnderTheStationsCutSceneFailsNothing) {
    Load(1);
    StartDriving();
    eng::GameObject* station = eng::GameObject::Find("FuelStationTrigger");
    ASSERT_NE(station, nullptr);
    // Less than the 2.5 s run below, so the clock ends while the station's cut-scene is still
    // playing.
    gs().totalTime = 1.5f;
    gs().BUS->transform().SetPosition(station->transform().Position() + eng::Vector3(0, 1.0f, 0));
    Run(2.5);
    ASSERT_TRUE(Up(gs().RewardedVideoDialogue)) << "the clock ran out under the cut-scene";
    // The coarser 0.05 s step covers the rest of the cut-scene in 120 frames. The 12 s run after
    // it outlasts the offer's count-down, which would by then have failed the level if it were
    // still running.
    Run(6, 0.05f);
    ASSERT_TRUE(Up(gs().LevelCompleteDialog));
    Run(12, 0.05f);
    EXPECT_FALSE(Up(gs().LevelFailDialog));
    EXPECT_FALSE(Up(gs().RewardedVideoDialogue));
    auto ev = Events();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "User_Failed_LevelNo_1"), 0);
    EXPECT_EQ(ev.back(), "User_Completed_LevelNo_1");
}

}  // namespace
