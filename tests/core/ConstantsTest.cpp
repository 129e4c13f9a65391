// Daily-bonus keys: exact names (trailing underscores), defaults, and that they reach the store.
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/GameConstant.h"
#include "core/PrefKeys.h"
#include "platform/store/ScopedPrefs.h"

namespace {

// The defaults are read first, while the scoped store holds none of the three keys. The setters
// then go through Constants and the raw store is read back, so a misspelled key fails here even
// when getter and setter agree on it.
TEST(ConstantsTest, AccessorsUseTheExactKeysAndDefaults) {
    eng::ScopedPrefs prefs;
    EXPECT_EQ(Constants::GetDailyBonusDontShowAgain(), 1);
    EXPECT_EQ(Constants::GetDailyBonusNumber(), 0);
    EXPECT_EQ(Constants::GetDailyBonusLastTime(), "");

    Constants::SetDailyBonusDontShowAgain(0);
    Constants::SetDailyBonusNumber(3);
    Constants::SetDailyBonusLastTime("-8585186052854775808");
    // The -1 fallback is neither a default nor a written value, so an absent key cannot pass for
    // the stored 0.
    EXPECT_EQ(prefs.store().GetInt("DAILY_BONUS_DONT_SHOW_AGAIN", -1), 0);
    EXPECT_EQ(prefs.store().GetInt("DAILY_BONUS_NUMBER_", -1), 3);
    EXPECT_EQ(prefs.store().GetString("DAILY_BONUS_LAST_TIME_"), "-8585186052854775808");
    EXPECT_FALSE(prefs.store().HasKey("DAILY_BONUS_NUMBER")) << "nothing is written without the underscore";
    EXPECT_EQ(Constants::GetDailyBonusNumber(), 3);
}

TEST(ConstantsTest, KeyNamesMatchTheStaticFields) {
    // The same stored values are reachable under several C++ names; if one string drifted, a write
    // through it would not be seen through the other.
    EXPECT_EQ(GameConstant::currentLevelpref, PrefKeys::CurrentLevel.name);
    EXPECT_EQ(GameConstant::unlockLevelsPref, PrefKeys::TotalLevelsUnlocked.name);
    EXPECT_EQ(GameConstant::Xp_Pref, PrefKeys::XP.name);
    EXPECT_EQ(Constants::DAILY_BONUS_NUMBER, "DAILY_BONUS_NUMBER_");
}

}  // namespace
