// The main menu garage: the showroom row, prices, buying, the stat bars and the start of the
// level; and the walk a player takes from the main screen into the gameplay scene.
#include "MenuFixture.h"
#include "level/GameplayScript.h"
#include "menus/garage/StatesHandler.h"

namespace {

using eng::Prefs;

class GarageTest : public MenuFixture {
  protected:
    // A failed ASSERT in here ends only this helper, not the test that called it, so later checks
    // in that test may fail as a consequence.
    void OpenGarage(int level = 1) {
        LoadMenu();
        ASSERT_TRUE(Click("PlayButtonClicked"));
        ASSERT_TRUE(Click("LevelButtonClicked", level));
    }
    // The row itself slides, not the view: vehicle n is on show when x is -(n - 1) * busSpacing,
    // so 0 for vehicle 1 and -2 * busSpacing for vehicle 3.
    float RowX() { return mm().buses->transform().LocalPosition().x; }
};

TEST_F(GarageTest, AFreshStartShowsVehicleOneOwnedWithTheLeftButtonOff) {
    OpenGarage();
    EXPECT_EQ(mm().selectedBusNum, 1);
    EXPECT_EQ(Prefs::GetInt("Bus1"), 1);
    EXPECT_EQ(Prefs::GetInt("Selected Bus"), 1);
    EXPECT_EQ(TextOf(mm().costText), "0");
    EXPECT_FALSE(ImageOn(mm().leftButton));
    EXPECT_TRUE(ImageOn(mm().rightButton));
    EXPECT_TRUE(Up(mm().SelectButton));
    EXPECT_FALSE(Up(mm().lockedImg));
    EXPECT_FALSE(Up(mm().recomendedText));
    // The showroom holds six vehicles one step apart, vehicle 1 first, from the shared prefab; the
    // name of the one on show goes over its price.
    ASSERT_EQ(mm().buses->transform().ChildCount(), MainMenuScript::kVehicles);
    for (int i = 0; i < MainMenuScript::kVehicles; ++i)
        EXPECT_FLOAT_EQ(mm().buses->transform().GetChild(i)->LocalPosition().x, mm().busSpacing * float(i));
    EXPECT_EQ(TextOf(mm().vehicleNameText), "ARMY TRUCK");
    ASSERT_TRUE(Click("RightNavButton_OnClick"));
    Run(1.2);
    EXPECT_EQ(TextOf(mm().vehicleNameText), "DESERT HAULER");
    EXPECT_EQ(TextOf(mm().costText), "2,000");
    // Prices and stats are indexed by vehicle number less one, so both lists need an entry for
    // each of the six vehicles.
    ASSERT_EQ(mm().cost.size(), 6u);
    ASSERT_EQ(mm().states.size(), 6u);
}

// The vehicle on show and the chosen one are separate: selectedBusNum follows the arrows, while
// the stored "Selected Bus" moves only to a vehicle the player owns.
TEST_F(GarageTest, ALockedVehicleShowsItsPriceAndKeepsTheLastOwnedOneSelected) {
    Prefs::SetInt("XP", 100);
    OpenGarage();
    ASSERT_TRUE(Click("RightNavButton_OnClick"));
    // The slide must end before the next press, since a press during a move does not step the row.
    Run(1.1);
    ASSERT_TRUE(Click("RightNavButton_OnClick"));
    Run(1.1);
    EXPECT_EQ(mm().selectedBusNum, 3);
    EXPECT_NEAR(RowX(), -2 * mm().busSpacing, 0.01);
    EXPECT_TRUE(Up(mm().lockedImg));
    EXPECT_FALSE(Up(mm().SelectButton));
    EXPECT_EQ(TextOf(mm().costText), eng::Format::N0(std::int64_t(mm().cost[2])));
    EXPECT_EQ(Prefs::GetInt("Selected Bus"), 1);
    // The bars have reached vehicle 3's stats.
    auto* st = mm().states[2]->GetComponent<StatesHandler>();
    EXPECT_NEAR(mm().Speed->fillAmount, st->speed, 0.025);
    EXPECT_NEAR(mm().Strength->fillAmount, st->sterngth, 0.025);
}

TEST_F(GarageTest, BuyingWithExactlyThePriceWorksAndOneLessShowsTheShortageDialog) {
    OpenGarage();
    ASSERT_TRUE(Click("RightNavButton_OnClick"));
    const int price = mm().cost[1];
    // The money is changed after the garage has opened, so the purchase has to read the stored
    // amount at the moment of the press.
    Prefs::SetInt("XP", price - 1);
    ASSERT_TRUE(Click("BuyButtonClicked"));
    EXPECT_TRUE(Up(mm().notEnoughDialogue));
    EXPECT_EQ(Prefs::GetInt("XP"), price - 1);
    // A refused purchase must leave no key at all, not merely a stored 0.
    EXPECT_FALSE(Prefs::HasKey("Bus2"));
    EXPECT_EQ(Prefs::GetInt("Selected Bus"), 1);
    ASSERT_TRUE(Click("HideDialogue"));
    // Exactly the price is enough and leaves 0; one less was refused above, so the two presses pin
    // down the comparison.
    Prefs::SetInt("XP", price);
    ASSERT_TRUE(Click("BuyButtonClicked"));
    EXPECT_EQ(Prefs::GetInt("XP"), 0);
    EXPECT_EQ(Prefs::GetInt("Bus2"), 1);
    // Buying also selects the vehicle, with no further press needed.
    EXPECT_EQ(Prefs::GetInt("Selected Bus"), 2);
    EXPECT_EQ(TextOf(mm().XPText), "0");
    EXPECT_TRUE(Up(mm().SelectButton));
    EXPECT_FALSE(Up(mm().lockedImg));
}

TEST_F(GarageTest, TwoPressesWithinASecondMoveOneStepAndBothClick) {
    OpenGarage();
    // Opening the garage may already have played clicks, so only the increase is compared.
    const int before = sounds().PlayCount("click");
    ASSERT_TRUE(Click("RightNavButton_OnClick"));
    // Half a second in, the row is still sliding. The second press must be heard but must not add
    // a step, so the row rests at one spacing and not at two.
    Run(0.5);
    ASSERT_TRUE(Click("RightNavButton_OnClick"));
    EXPECT_EQ(sounds().PlayCount("click"), before + 2);
    Run(1);
    EXPECT_EQ(mm().selectedBusNum, 2);
    EXPECT_NEAR(RowX(), -mm().busSpacing, 0.01);
    EXPECT_FALSE(mm().isMovingBus);
}

TEST_F(GarageTest, ReopeningAfterChoosingVehicleFourShowsVehicleOneAgain) {
    // With the first four owned, each step also changes the stored selection, which therefore
    // reaches 4 before the garage is left.
    for (int n = 1; n <= 4; ++n) Prefs::SetInt("Bus" + std::to_string(n), 1);
    OpenGarage();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Click("RightNavButton_OnClick"));
        Run(1.1);
    }
    EXPECT_EQ(Prefs::GetInt("Selected Bus"), 4);
    ASSERT_TRUE(Click("BackButtonClicked"));
    ASSERT_TRUE(Click("PlayButtonClicked"));
    ASSERT_TRUE(Click("LevelButtonClicked", 1));
    // The row has to come back from three steps away, so its position is read only after the
    // slide.
    Run(1.1);
    EXPECT_EQ(mm().selectedBusNum, 1);
    EXPECT_EQ(Prefs::GetInt("Selected Bus"), 1);
    EXPECT_NEAR(RowX(), 0, 0.01);
}

// Back out and in again while the row still slides: the new move replaces the running one.
TEST_F(GarageTest, ReopeningWhileTheRowStillMovesShowsVehicleOneSquarely) {
    OpenGarage();
    Run(1.1);
    ASSERT_TRUE(Click("RightNavButton_OnClick"));
    // The row is stopped partway between vehicles 1 and 2, with its move still running.
    Run(0.4);
    ASSERT_TRUE(Click("BackButtonClicked"));
    ASSERT_TRUE(Click("PlayButtonClicked"));
    ASSERT_TRUE(Click("LevelButtonClicked", 1));
    // If the old move went on beside the new one, both would shift the row and it could rest off a
    // whole step.
    Run(1.5);
    EXPECT_EQ(mm().selectedBusNum, 1);
    EXPECT_NEAR(RowX(), 0, 0.01) << "between two vehicles";
    EXPECT_FALSE(mm().isMovingBus);
    ASSERT_TRUE(Click("RightNavButton_OnClick"));  // and the arrows still step whole vehicles
    Run(1.1);
    EXPECT_NEAR(RowX(), -mm().busSpacing, 0.01);
}

TEST_F(GarageTest, TheGarageBeforeAnyLevelButtonSetsItselfUp) {
    LoadMenu();
    // 0 means that no vehicle has been set up yet. Used as it stands it would give the key "Bus0"
    // and the price index -1, so the garage must set vehicle 1 before anything reads it.
    ASSERT_EQ(mm().selectedBusNum, 0);
    mm().GarageButtonClicked();
    EXPECT_EQ(mm().selectedBusNum, 1);
    EXPECT_EQ(Prefs::GetInt("Selected Bus"), 1);
    EXPECT_FALSE(Prefs::HasKey("Bus0"));
    mm().BuyButtonClicked();  // vehicle 1, price 0: nothing breaks
    EXPECT_EQ(Prefs::GetInt("XP"), 0);
}

// The fill amount stays within 0 and 1, so a routine that waits to reach 1.6 or -0.4 itself would
// never end.
TEST_F(GarageTest, AStatBarWithATargetOutsideZeroToOneStillStops) {
    LoadMenu();
    ASSERT_TRUE(mm().Speed);
    for (float target : {1.6f, -0.4f}) {
        mm().StartCoroutine(mm().FillToAmount(mm().Speed.Get(), target));
        Run(0.5);
        const float reached = mm().Speed->fillAmount;
        // A target of 1.6 ends near 1 and one of -0.4 near 0; the second run starts from the full
        // bar the first one left.
        EXPECT_NEAR(reached, target > 1 ? 1.f : 0.f, 0.025f);
        // An unchanged value after another half second is the sign that nothing drives the bar any
        // longer.
        Run(0.5);
        EXPECT_FLOAT_EQ(mm().Speed->fillAmount, reached) << "the routine has stopped";
    }
}

TEST_F(GarageTest, AGarageVideoPaysTheCashRewardAndLogsItsEvent) {
    OpenGarage();
    WatchVideo("VideoButtonClicked");
    EXPECT_EQ(Prefs::GetInt("XP"), 300);
    EXPECT_EQ(TextOf(mm().XPText), "300");
    auto ev = Events();
    EXPECT_EQ(std::count(ev.begin(), ev.end(), "Rewarded_Video"), 2);  // both presses
}

TEST_F(GarageTest, APlayerWalksFromTheMainScreenIntoLevelTwoWithVehicleTwo) {
    Prefs::SetInt("TotalLevelsUnlocked", 2);
    Prefs::SetInt("XP", 5000);
    LoadMenu();
    ASSERT_TRUE(Click("PlayButtonClicked"));
    // Tap presses at the place of the object, so what lies on top decides who gets it. With two
    // levels unlocked, the lock of level 3 (index 2) is shown and takes the tap, while that of
    // level 2 is hidden.
    Tap(*mm().Locks[2]);
    EXPECT_FALSE(Prefs::HasKey("CurrentLevel")) << "level 3 lies under its lock";
    Tap(*mm().Locks[1]);  // hidden: the button below takes it
    EXPECT_EQ(Prefs::GetInt("CurrentLevel"), 2);
    ASSERT_TRUE(Click("RightNavButton_OnClick"));
    Run(1.1);
    ASSERT_TRUE(Click("BuyButtonClicked"));
    // Vehicle 2 costs 2,000, so 3,000 of the 5,000 are left.
    EXPECT_EQ(Prefs::GetInt("XP"), 5000 - mm().cost[1]);
    ASSERT_TRUE(Click("SelectButtonClicked"));
    // The loading panel is checked before the next frame, while the menu scene still exists.
    EXPECT_TRUE(Up(mm().loading));
    e.Frame(0.02f);  // the load takes effect at the end of the frame
    e.Frame(0.02f);
    EXPECT_EQ(scenes().ActiveSceneName(), "GamePlay");
    ASSERT_TRUE(GameplayScript::gsh);
    EXPECT_EQ(GameplayScript::gsh->levelNumber, 2);
    EXPECT_EQ(Prefs::GetInt("Selected Bus"), 2);
    // The menu's static handle is empty once its scene has gone and is filled again on the return,
    // so nothing between the two may go through it.
    EXPECT_FALSE(MainMenuScript::mms);
    // Home in the level comes back to the real menu.
    GameplayScript::gsh->homeButtonClicked();
    e.Frame(0.02f);
    e.Frame(0.02f);
    EXPECT_EQ(scenes().ActiveSceneName(), "MainMenu");
    EXPECT_TRUE(MainMenuScript::mms);
}

}  // namespace
