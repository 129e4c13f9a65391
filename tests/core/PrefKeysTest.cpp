// Typed stored keys: exact names, the defaults a fresh install reads, and the families.
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "platform/store/ScopedPrefs.h"

namespace {

// Every row is checked against a store nothing has written to. Defaults are not uniformly 0:
// levels, the selected bus, sound, music and controls start at 1, so a key that lost its default
// would change what a new player sees.
TEST(PrefKeys, AFreshInstallReadsEveryDefault) {
    eng::ScopedPrefs prefs;
    struct Case {
        IntKey key;
        const char* name;
        int value;
    } cases[] = {{PrefKeys::CurrentLevel, "CurrentLevel", 1},
                 {PrefKeys::TotalLevelsUnlocked, "TotalLevelsUnlocked", 1},
                 {PrefKeys::XP, "XP", 0},
                 {PrefKeys::SelectedBus, "Selected Bus", 1},
                 {PrefKeys::Sound, "Sound", 1},
                 {PrefKeys::Music, "Music", 1},
                 {PrefKeys::SelectedControls, "SelectedControls", 1},
                 {PrefKeys::CheckPointStatus, "CheckPointStatus", 0},
                 {PrefKeys::HitWithMan, "hitWithMan", 0},
                 {PrefKeys::AlreadyRated, "AlreadyRated", 0},
                 {PrefKeys::OnceAnim, "OnceAnim", 0},
                 {PrefKeys::Tutorial, "Tutorial", 0},
                 {PrefKeys::ConsentAccepted, "ConsentAccepted", 0},
                 {PrefKeys::ConsentValue, "ConsentValue", 0},
                 {PrefKeys::DailyBonusDontShowAgain, "DAILY_BONUS_DONT_SHOW_AGAIN", 1},
                 {PrefKeys::DailyBonusNumber, "DAILY_BONUS_NUMBER_", 0},
                 {PrefKeys::LevelsUnlocked, "Levels Unlocked", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.key.name, c.name);
        EXPECT_EQ(c.key.Get(), c.value) << c.name;
        // Exists comes after Get on purpose: a Get that stored its own default would make the key
        // exist and fail here.
        EXPECT_FALSE(c.key.Exists()) << "a read writes nothing: " << c.name;
    }
    EXPECT_EQ(PrefKeys::NextScene.Get(), "");
    EXPECT_EQ(PrefKeys::CarSpeed.Get(), 0.f);
}

// Writes go in through the typed key and are read back by literal name from the store, which
// catches a wrong name that a Set and Get pair would hide.
TEST(PrefKeys, WritesReachTheStoreUnderTheExactNameAndDeleteRestoresTheDefault) {
    eng::ScopedPrefs prefs;
    PrefKeys::SelectedBus.Set(4);
    EXPECT_EQ(prefs.store().GetInt("Selected Bus", -1), 4);
    EXPECT_TRUE(PrefKeys::SelectedBus.Exists());
    PrefKeys::SelectedBus.Delete();
    // The result is the key's default of 1, not the deleted 4 and not a plain 0.
    EXPECT_EQ(PrefKeys::SelectedBus.Get(), 1);

    // The value is far outside the range of a 32-bit int, so it is kept as text and must come back
    // digit for digit.
    PrefKeys::DailyBonusLastTime.Set("-8585186052854775808");
    EXPECT_EQ(prefs.store().GetString("DAILY_BONUS_LAST_TIME_"), "-8585186052854775808");
    EXPECT_TRUE(PrefKeys::DailyBonusLastTime.Exists());
    PrefKeys::DailyBonusLastTime.Delete();
    EXPECT_FALSE(PrefKeys::DailyBonusLastTime.Exists());

    // Only visibility to the next Get is checked; this test does not settle whether a transient
    // value is kept in the store.
    PrefKeys::CarSpeed.SetTransient(42);
    EXPECT_FLOAT_EQ(PrefKeys::CarSpeed.Get(), 42);
}

// A family is one key definition with a number built into its name, so each number is a separate
// stored value.
TEST(PrefKeys, FamiliesAppendTheDecimalNumber) {
    eng::ScopedPrefs prefs;
    EXPECT_EQ(PrefKeys::Bus.Name(1), "Bus1");
    EXPECT_EQ(PrefKeys::Bus.Name(12), "Bus12");
    // The number need not come last: here it sits between a prefix and a suffix.
    EXPECT_EQ(PrefKeys::SceneStars.Name(3), "scene3Stars");
    EXPECT_EQ(PrefKeys::Bus.Get(3), 0);
    PrefKeys::Bus.Set(3, 1);
    EXPECT_EQ(prefs.store().GetInt("Bus3", -1), 1);
    EXPECT_TRUE(PrefKeys::Bus.Exists(3));
    // "Bus3" is a prefix of "Bus30", so this fails if look-ups match part of a name.
    EXPECT_FALSE(PrefKeys::Bus.Exists(30));
    PrefKeys::Bus.Delete(3);
    EXPECT_EQ(PrefKeys::Bus.Get(3), 0);
}

}  // namespace
