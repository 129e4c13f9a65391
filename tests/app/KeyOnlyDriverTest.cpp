// Each level played on the keys alone by a driver with a person's reaction time, who sees the
// road ahead and the guidance arrow (KeyOnlyDriver): every bend can be taken on full lock or
// nothing, and the level is finished within its clock.
#include <gtest/gtest.h>

#include "app/KeyOnlyDriver.h"
#include "level/LevelFixture.h"

namespace {

class KeyOnlyDriverTest : public LevelFixture {
  protected:
    void PlayOnTheKeys(int level);
};

void KeyOnlyDriverTest::PlayOnTheKeys(int level) {
    eng::Prefs::SetInt("CurrentLevel", level);
    ASSERT_TRUE(scenes().LoadSceneNow("GamePlay"));
    test_support::KeyOnlyDriver driver;
    driver.pressNext = false;
    driver.settle = 0;
    while (driver.Result() == app::Autopilot::Outcome::Running) {
        driver.Step();
        e.Frame(0.02f);
    }
    EXPECT_EQ(driver.Result(), app::Autopilot::Outcome::Completed) << driver.Message();
    ASSERT_TRUE(GameplayScript::gsh);
    EXPECT_GT(GameplayScript::gsh->totalTime, 0) << "within the clock";
}

TEST_F(KeyOnlyDriverTest, Level1) {
    PlayOnTheKeys(1);
}
TEST_F(KeyOnlyDriverTest, Level2) {
    PlayOnTheKeys(2);
}
TEST_F(KeyOnlyDriverTest, Level3) {
    PlayOnTheKeys(3);
}
TEST_F(KeyOnlyDriverTest, Level4) {
    PlayOnTheKeys(4);
}
TEST_F(KeyOnlyDriverTest, Level5) {
    PlayOnTheKeys(5);
}
TEST_F(KeyOnlyDriverTest, Level6) {
    PlayOnTheKeys(6);
}
TEST_F(KeyOnlyDriverTest, Level7) {
    PlayOnTheKeys(7);
}
TEST_F(KeyOnlyDriverTest, Level8) {
    PlayOnTheKeys(8);
}
TEST_F(KeyOnlyDriverTest, Level9) {
    PlayOnTheKeys(9);
}
TEST_F(KeyOnlyDriverTest, Level10) {
    PlayOnTheKeys(10);
}

}  // namespace
