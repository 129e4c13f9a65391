// The "LevelSelection" scene: its level panel and locks, its level video, and the taxi
// selection screen with its four vehicles.
#include <limits>

#include "MenuFixture.h"
#include "level/GameplayScript.h"
#include "menus/garage/TaxiSelectionScript.h"
#include "menus/level_selection/LevelSelectionScript.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"

namespace {

using eng::Prefs;

// Covers a scene that holds two screens, the level panel and the taxi selection, both of which can
// pay for a rewarded video. The tests store values first and load the scene afterwards, because
// the screens read Prefs as they start. StartVideo and CloseVideo split a video in two, so that a
// test can look at the payment while the video is still showing. The last two tests follow the
// links out of the scene, to gameplay and to the main menu.
class LevelSelectionTest : public MenuFixture {
  protected:
    // Looked up afresh on each call, since tests reload the scene and a reference kept from before
    // would belong to the old one.
    LevelSelectionScript& ls() { return *e.FindObjectOfType<LevelSelectionScript>(); }
    TaxiSelectionScript& taxi() { return *e.FindObjectOfType<TaxiSelectionScript>(); }
    int LocksShown() {
        int n = 0;
        for (auto& l : ls().Locks) n += l->ActiveSelf();
        return n;
    }
    // Presses a video button twice (the first only fetches); these screens pay once it shows.
    void StartVideo(const std::string& op) {
        ASSERT_TRUE(Click(op));
        // Gives the fetch started by the first press time to finish, so that the second press
        // shows the video.
        Run(0.6);
        ASSERT_TRUE(Click(op));
        e.Frame(0.02f);
    }
    void CloseVideo() {
        // Lets the video run before the tap in the corner that closes it. Press and release fall
        // into different frames.
        Run(1.2);
        eng::Input::PointerDown(0, {5, 5});
        e.Frame(0.02f);
        eng::Input::PointerUp(0, {5, 5});
        Run(0.1);
    }
};

TEST_F(LevelSelectionTest, LocksFollowTheOpenLevels) {
    struct Case {
        int unlocked, shown;
    } cases[] = {{1, 9}, {4, 6}, {11, 0}};
    for (const Case& c : cases) {
        Prefs::SetInt("TotalLevelsUnlocked", c.unlocked);
        LoadScene("LevelSelection");
        ASSERT_EQ(ls().Locks.size(), 10u);
        EXPECT_EQ(LocksShown(), c.shown) << c.unlocked;
    }
}

// What a lock covers stays covered: its number does not show through it, and the vehicle
// screen's loading overlay lies over the cash bar and its coin, not under them.
TEST_F(LevelSelectionTest, LocksHideTheirNumbersAndTheLoadingOverlayCoversTheCash) {
    LoadScene("LevelSelection");
    for (auto& lock : ls().Locks) {
        auto* image = lock->GetComponent<eng::Image>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->color.a, 1.f) << lock->Name();
    }
    eng::GameObject* cash = ls().menuLiveData.Get();
    eng::GameObject* vehicles = ls().VehicleScreen.Get();
    ASSERT_TRUE(cash && vehicles);
    ASSERT_EQ(cash->transform().Parent(), vehicles->transform().Parent());
    EXPECT_LT(cash->transform().SiblingIndex(), vehicles->transform().SiblingIndex())
        << "drawn first, so the overlay goes over it";
}

// Counts far outside the levels (a damaged store) read as the nearest real one on every screen
// that counts with them, without overflowing (the sanitizer build stops on an overflow).
TEST_F(LevelSelectionTest, AnOpenLevelCountAtTheIntegerLimitsReadsAsTheNearestRealOne) {
    struct Case {
        int stored, shown, selected;
    } cases[] = {{std::numeric_limits<int>::min(), 9, 0}, {std::numeric_limits<int>::max(), 0, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetInt("TotalLevelsUnlocked", c.stored);
        eng::LogCapture log;
        LoadScene("LevelSelection");
        EXPECT_EQ(LocksShown(), c.shown);
        EXPECT_EQ(ls().selectedlevel, c.selected);
        EXPECT_EQ(taxi().selectedlevel, c.selected);
        EXPECT_TRUE(log.Contains("Stored TotalLevelsUnlocked = " + std::to_string(c.stored)));
        StartVideo("watchVideo");
        EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlocked"),
                  c.stored == std::numeric_limits<int>::min() ? 2 : c.stored);
        CloseVideo();
        Prefs::SetInt("TotalLevelsUnlocked", c.stored);
        LoadScene("MainMenu");
        ASSERT_TRUE(Click("GarageButtonClickedMM"));
        EXPECT_EQ(MainMenuScript::mms->selectedlevel, c.selected);
    }
}

TEST_F(LevelSelectionTest, ALevelVideoOpensTheNextLevelAsItShowsAndReloadsTheScene) {
    Prefs::SetInt("TotalLevelsUnlocked", 4);
    Prefs::SetInt("XP", 50);
    LoadScene("LevelSelection");
    StartVideo("watchVideo");
    EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlocked"), 5) << "paid as the video shows";
    CloseVideo();
    EXPECT_EQ(LocksShown(), 5) << "the reloaded scene shows levels 1 to 5 open";
    // Both screens live in this scene, so a finished video must be credited to the one that asked.
    // The balance of 50 shows that the taxi screen stayed out.
    EXPECT_EQ(Prefs::GetInt("XP"), 50) << "the taxi screen did not ask for this video";
    // With every level open the count stays.
    Prefs::SetInt("TotalLevelsUnlocked", 10);
    LoadScene("LevelSelection");
    StartVideo("watchVideo");
    EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlocked"), 10);
}

TEST_F(LevelSelectionTest, TheTaxiScreenKeepsTheBalanceAndShowsTheStoredVehicle) {
    Prefs::SetInt("XP", 1234);
    Prefs::SetInt("Selected Bus", 3);
    LoadScene("LevelSelection");
    EXPECT_EQ(Prefs::GetInt("XP"), 1234) << "no starting balance is written";
    EXPECT_EQ(TextOf(taxi().XPText), "$ 1,234");
    EXPECT_EQ(Prefs::GetInt("Bus1"), 1);
    Run(1.1);
    // Vehicle 3 is in front at -10 * (3 - 1) = -20, reached from the stored selection without a
    // navigation press.
    EXPECT_NEAR(taxi().buses->transform().LocalPosition().x, -20, 0.01);
    EXPECT_TRUE(taxi().lockedImg->ActiveSelf());
    EXPECT_EQ(TextOf(taxi().costText),
              "Use $ " + eng::Format::N0(std::int64_t(taxi().cost[2])) + " to unlock this Bus");
    // A stored vehicle the screen does not carry shows the nearest one.
    Prefs::SetInt("Selected Bus", 6);
    LoadScene("LevelSelection");
    // The stored 6 is brought down to 4, the last vehicle here, which is why the right button is
    // off.
    EXPECT_EQ(taxi().selectedBusNum, 4);
    EXPECT_FALSE(ImageOn(taxi().rightButton));
}

TEST_F(LevelSelectionTest, TheTaxiVideoPaysOnceWhenShownAndBuyingNeedsThePrice) {
    LoadScene("LevelSelection");
    ASSERT_TRUE(Click("LevelButtonClicked", 1));
    StartVideo("VideoButtonClicked");
    EXPECT_EQ(Prefs::GetInt("XP"), 300);
    // The reverse of the level video test: a payment of 300 to the taxi screen must not open a
    // level.
    EXPECT_FALSE(Prefs::HasKey("TotalLevelsUnlocked")) << "the level panel did not ask";
    CloseVideo();
    EXPECT_EQ(TextOf(taxi().XPText), "$ 300");
    ASSERT_TRUE(Click("RightNavButton_OnClick"));
    // One below the price of vehicle 2 is refused without storing "Bus2"; exactly the price
    // succeeds and leaves 0.
    Prefs::SetInt("XP", taxi().cost[1] - 1);
    ASSERT_TRUE(Click("BuyButtonClicked"));
    EXPECT_FALSE(Prefs::HasKey("Bus2"));
    Prefs::SetInt("XP", taxi().cost[1]);
    ASSERT_TRUE(Click("BuyButtonClicked"));
    EXPECT_EQ(Prefs::GetInt("Bus2"), 1);
    EXPECT_EQ(Prefs::GetInt("Selected Bus"), 2);
    EXPECT_EQ(TextOf(taxi().XPText), "$ 0");
}

// A press that found no video ready claims nothing: the next video, started from the other
// screen, pays that screen alone, whichever screen pressed first.
TEST_F(LevelSelectionTest, AVideoPaysOnlyTheScreenWhoseRequestStartedIt) {
    auto& ads = eng::AdMediation::Instance();
    LoadScene("LevelSelection");
    ASSERT_TRUE(Click("watchVideo"));  // nothing ready: a fetch
    ASSERT_TRUE(Click("LevelButtonClicked", 1));
    Run(0.6);
    ASSERT_TRUE(Click("VideoButtonClicked"));
    ASSERT_TRUE(ads.IsShowing());
    EXPECT_EQ(Prefs::GetInt("XP"), 300);
    EXPECT_FALSE(Prefs::HasKey("TotalLevelsUnlocked")) << "the level press found no video";
    // The fetch that follows a shown video finds none, so the taxi's next press finds none.
    eng::AdMediationSettings settings = ads.Settings();
    settings.fillRate = 0;
    ads.Configure(settings);
    CloseVideo();
    ASSERT_FALSE(ads.IsRewardedReady(eng::AdPlacement::Rewarded));
    settings.fillRate = 1;
    ads.Configure(settings);
    ASSERT_TRUE(Click("VideoButtonClicked"));  // nothing ready: a fetch
    ASSERT_TRUE(Click("BackButtonClicked"));
    Run(0.6);
    ASSERT_TRUE(Click("watchVideo"));
    ASSERT_TRUE(ads.IsShowing());
    EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlocked"), 2);
    EXPECT_EQ(Prefs::GetInt("XP"), 300) << "the taxi press found no video";
}

TEST_F(LevelSelectionTest, ALevelAndAVehicleLeadIntoTheGameplayScene) {
    Prefs::SetInt("TotalLevelsUnlocked", 3);
    LoadScene("LevelSelection");
    ASSERT_TRUE(Click("LevelButtonClicked", 3));
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 3);
    EXPECT_TRUE(Up(taxi().VehicleScreen) && Up(taxi().vehiclestuff));
    // Going back and choosing again checks that the detour does not lose the level: gameplay must
    // still start with 3.
    ASSERT_TRUE(Click("BackButtonClicked"));  // the taxi screen's back: the level panel again
    EXPECT_TRUE(Up(taxi().LSSScreen));
    ASSERT_TRUE(Click("LevelButtonClicked", 3));
    ASSERT_TRUE(Click("SelectButtonClicked"));
    e.Frame(0.02f);
    e.Frame(0.02f);
    EXPECT_EQ(scenes().ActiveSceneName(), "GamePlay");
    ASSERT_TRUE(GameplayScript::gsh);
    EXPECT_EQ(GameplayScript::gsh->levelNumber, 3);
}

TEST_F(LevelSelectionTest, TheMainMenuReachesThisSceneAndBack) {
    LoadMenu();
    ASSERT_TRUE(Click("LoadScene"));
    e.Frame(0.02f);
    e.Frame(0.02f);
    ASSERT_EQ(scenes().ActiveSceneName(), "LevelSelection");
    ASSERT_TRUE(Click("BackButtonClicked"));
    EXPECT_TRUE(Up(ls().MainMenuScreen) && Up(ls().menuLiveData));
    // No frame runs after this press, so the menu link below is pressed while this load is still
    // waiting, and the later request has to win.
    ASSERT_TRUE(Click("LoadScene"));  // the first link of the hub: the missions again
    bool toMenu = false;
    // Click finds a button by operation name, and several buttons here share "LoadScene", so the
    // one for the menu is found by its argument. The kind is checked before std::get, which throws
    // when the variant holds another type.
    for (eng::Button* b : e.FindObjectsOfType<eng::Button>())
        for (auto& binding : b->onClick)
            if (binding.operation == "LoadScene" && binding.argument.Kind() == eng::ArgKind::String &&
                std::get<std::string>(binding.argument.value) == "MainMenu")
                toMenu = b->Click();
    ASSERT_TRUE(toMenu);
    e.Frame(0.02f);
    e.Frame(0.02f);
    EXPECT_EQ(scenes().ActiveSceneName(), "MainMenu");
}

}  // namespace
