// Stored values out of range are repaired when a level ends instead of sticking.
#include <limits>

#include "LevelFixture.h"
#include "platform/packages/vehicle/ControlSettings.h"

using eng::Prefs;

namespace {

using StoredRange = LevelFixture;

TEST_F(StoredRange, BrokenProgressIsRepairedWhenTheLevelEnds) {
    struct Case {
        int storedLevel, storedUnlocked;
        bool complete;
        int levelAfterEnd, unlockedAfterEnd, levelAfterNext;
    } cases[] = {
        {1, 0, true, 1, 2, 2},                              // fewer than one open level counts as one
        {1, -5, true, 1, 2, 2},                             //
        {0, 1, true, 1, 2, 2},                              // a stored 0 plays level 1 and is replaced by it
        {-3, 4, false, 1, 4, 2},                            // also when the level fails
        {11, 11, true, 10, 11, 11},                         // finished the last level: Next stores 11 again
        {99, 3, false, 10, 3, 11},  {4, 4, true, 4, 5, 5},  // healthy values are left as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored level " + std::to_string(c.storedLevel) + ", unlocked " +
                     std::to_string(c.storedUnlocked));
        Prefs::SetInt("TotalLevelsUnlocked", c.storedUnlocked);
        eng::LogCapture log;
        Load(c.storedLevel);
        if (c.complete)
            gs().GameComplete();
        else
            gs().ShowGameOverDialog();
        EXPECT_EQ(Prefs::GetInt("CurrentLevel"), c.levelAfterEnd);
        EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlocked"), c.unlockedAfterEnd);
        if (c.complete && c.storedUnlocked < 1) {
            EXPECT_TRUE(log.Contains("Stored TotalLevelsUnlocked = " + std::to_string(c.storedUnlocked)));
        }
        gs().NextButtonClicked();
        EXPECT_EQ(Prefs::GetInt("CurrentLevel"), c.levelAfterNext);
        e.Frame(0.02f);
    }
}

}  // namespace

namespace {

// A scheme outside 1..2 would leave no steering on screen and the scheme button stepping on
// past it; it is read clamped (and stored repaired), and the button goes on from there.
TEST_F(StoredRange, AStoredSteeringSchemeOutsideOneOrTwoIsReadClampedAndTheButtonRecovers) {
    struct Case {
        int stored, used;
    } cases[] = {{0, 1}, {-1, 1}, {3, 2}, {99, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored scheme " + std::to_string(c.stored));
        Prefs::SetInt("SelectedControls", c.stored);
        eng::LogCapture log;
        Load(1);
        EXPECT_TRUE(log.Contains("Stored SelectedControls = " + std::to_string(c.stored) +
                                 " is outside 1..2; using " + std::to_string(c.used)));
        EXPECT_EQ(gs().selectedControls, c.used);
        EXPECT_EQ(Prefs::GetInt("SelectedControls"), c.used);
        ASSERT_EQ(gs().controlsArr.size(), 2u);
        EXPECT_TRUE(gs().controlsArr[size_t(c.used - 1)]->ActiveSelf()) << "behind the objective dialog";
        EXPECT_EQ(gs().controlHandling->steeringWheelMode, c.used == 2);
        StartDriving();
        ASSERT_TRUE(Click("ControlSelectedButtonClicked"));
        const int other = 3 - c.used;
        EXPECT_EQ(gs().selectedControls, other);
        EXPECT_TRUE(Up(gs().controlsArr[size_t(other - 1)]));
        EXPECT_FALSE(Up(gs().controlsArr[size_t(c.used - 1)]));
        EXPECT_EQ(gs().ControlsButton->sprite, other == 2 ? gs().control1 : gs().control2);
        EXPECT_EQ(gs().controlHandling->steeringWheelMode, other == 2);
    }
}

}  // namespace
