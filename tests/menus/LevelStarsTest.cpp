// Stars: the rule that awards them on a completion, and the display under the level buttons.
#include "../level/LevelFixture.h"
#include "MenuFixture.h"
#include "menus/level_selection/LevelSelectionStarScript.h"

namespace {

using eng::Prefs;

class LevelStarsTest : public MenuFixture {
  protected:
    // Loads the menu scene afresh on each call, so the stored values must be written before it.
    // The reference belongs to the scene just loaded: fetch it again after another load.
    LevelSelectionStarScript& Display() {
        LoadMenu();
        return *e.FindObjectOfType<LevelSelectionStarScript>(true);
    }
    // Lit stars of a group (children 1..3 with their image on), or -1 when the group is hidden.
    static int Lit(const LevelSelectionStarScript& s, int group) {
        const auto& g = s.Stars[size_t(group)];
        // Hidden gives -1 and not 0, so a closed level differs from an open one without stars.
        if (!g->ActiveSelf()) return -1;
        int n = 0;
        for (int c = 1; c <= 3; ++c)
            n += g->transform().GetChild(c)->gameObject().GetComponent<eng::Image>()->Enabled();
        return n;
    }
};

TEST_F(LevelStarsTest, TheDisplayShowsTheStoredStarsOfTheOpenLevels) {
    // With nothing stored, one level counts as open. In the third row 7 and -3 are no valid star
    // counts and light nothing; they are not pulled to the nearest valid one. With 0 open levels,
    // even a stored 3 stays hidden, and 40 open levels show the same ten groups as 10 do.
    struct Case {
        int levelsUnlocked;       // -1: not stored
        std::vector<int> stored;  // per level from 1; -1: not stored
        std::vector<int> lit;     // per group; -1: hidden
    } cases[] = {
        {-1, {}, {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {3, {3, 1, -1}, {3, 1, 0, -1, -1, -1, -1, -1, -1, -1}},
        {10, {2, 7, -3}, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, {3}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {40, {1}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The cases share one store, so keys left by the row before have to go first.
        Prefs::DeleteKey("Levels Unlocked");
        for (int n = 1; n <= 10; ++n) Prefs::DeleteKey("scene" + std::to_string(n) + "Stars");
        if (c.levelsUnlocked >= 0) Prefs::SetInt("Levels Unlocked", c.levelsUnlocked);
        for (size_t i = 0; i < c.stored.size(); ++i)
            if (c.stored[i] != -1) Prefs::SetInt("scene" + std::to_string(i + 1) + "Stars", c.stored[i]);
        auto& s = Display();
        ASSERT_EQ(s.Stars.size(), 10u);
        for (int g = 0; g < 10; ++g)
            EXPECT_EQ(Lit(s, g), c.lit[size_t(g)]) << c.levelsUnlocked << " group " << g;
    }
}

// Both borders belong to the better result: 120 of 240 is exactly half and gives three stars, 60
// of 240 is exactly a quarter and gives two. Time overrun (-5) and a limit of 0 still give one.
TEST(StarRule, HalfTheLimitLeftIsThreeAQuarterTwoElseOne) {
    struct Case {
        float left, limit;
        int stars;
    } cases[] = {{120, 240, 3}, {119.9f, 240, 2}, {60, 240, 2}, {59.9f, 240, 1},
                 {0, 240, 1},   {-5, 240, 1},     {10, 0, 1}};
    for (const Case& c : cases) EXPECT_EQ(GameplayScript::StarsFor(c.left, c.limit), c.stars) << c.left;
}

class StarsOnCompletion : public LevelFixture {};

TEST_F(StarsOnCompletion, ABetterResultReplacesAWorseOneNeverTheReverse) {
    Prefs::SetInt("TotalLevelsUnlocked", 2);
    Load(2);
    StartDriving();
    // Index 1 is level 2, and the limit is twice its entry. A share of 0.3 lies between a quarter
    // and a half, hence two stars.
    gs().totalTime = gs().levelTime[1] * 2 * 0.3f;  // 30 % of the limit left
    gs().GameComplete();
    EXPECT_EQ(Prefs::GetInt("scene2Stars"), 2);
    EXPECT_EQ(Prefs::GetInt("Levels Unlocked"), 3);

    Load(2);
    StartDriving();
    // One second is less than a quarter of a limit above four seconds, so this run is worth one
    // star and must not overwrite the two.
    gs().totalTime = 1;
    gs().GameComplete();
    EXPECT_EQ(Prefs::GetInt("scene2Stars"), 2) << "a worse run keeps the stars";

    Load(2);
    StartDriving();
    gs().totalTime = gs().levelTime[1] * 2 * 0.9f;
    gs().GameComplete();
    EXPECT_EQ(Prefs::GetInt("scene2Stars"), 3);
}

TEST_F(StarsOnCompletion, LevelsUnlockedFollowsTheOpenLevelsCappedAtTen) {
    Prefs::SetInt("TotalLevelsUnlocked", 10);
    Load(10);
    StartDriving();
    gs().GameComplete();
    // Completing the last level still raises this count, to 11, while "Levels Unlocked" stops at
    // 10, the number of star groups on display.
    EXPECT_EQ(Prefs::GetInt("TotalLevelsUnlocked"), 11);
    EXPECT_EQ(Prefs::GetInt("Levels Unlocked"), 10);
}

}  // namespace
