#pragma once
// Every key the game keeps in the store, each defined once with its kind and the default a
// read yields before it was ever written:
//
//   PrefKeys::XP.Get();              // the cash balance, 0 on a fresh install
//   PrefKeys::Bus.Set(3, 1);         // "Bus3" = 1: vehicle 3 is owned
//
// Game code reads and writes the store through these, never through literal key names.
#include <string>
#include <string_view>

struct IntKey {
    std::string_view name;
    int defaultValue;
    int Get() const;
    // For a stored number that indexes something: held within lo..hi, with a log line when the
    // stored value was outside (the stored value itself is left as it is).
    int GetClamped(int lo, int hi) const;
    void Set(int value) const;
    bool Exists() const;
    void Delete() const;
};

struct FloatKey {
    std::string_view name;
    float defaultValue;
    float Get() const;
    void Set(float value) const;
    // In memory only, never written to disk (a live value such as the vehicle's speed).
    void SetTransient(float value) const;
    bool Exists() const;
    void Delete() const;
};

struct StringKey {
    std::string_view name;
    std::string_view defaultValue;
    std::string Get() const;
    void Set(std::string_view value) const;
    bool Exists() const;
    void Delete() const;
};

// A family of integer keys: prefix + decimal number (no leading zeros) + suffix.
struct IntKeyFamily {
    std::string_view prefix;
    std::string_view suffix;
    int defaultValue;
    std::string Name(int n) const;
    int Get(int n) const;
    void Set(int n, int value) const;
    bool Exists(int n) const;
    void Delete(int n) const;
};

namespace PrefKeys {

// ---- Progress and economy ----
// The stored level, 1..10; 11 once the last level is finished. Read the level being played
// through PlayedLevel (core/PlayedLevel.h), which clamps it.
inline constexpr IntKey CurrentLevel{"CurrentLevel", 1};
inline constexpr IntKey TotalLevelsUnlocked{"TotalLevelsUnlocked", 1};  // levels 1..N may be played
inline constexpr IntKey XP{"XP", 0};                                    // cash balance (see core/Cash.h)
inline constexpr IntKeyFamily Bus{"Bus", "", 0};                        // "Bus" + n: 1 = owned
inline constexpr IntKey SelectedBus{"Selected Bus", 1};                 // vehicle number driven

// ---- Settings ----
inline constexpr IntKey Sound{"Sound", 1};                        // 1 = music and ambience play
inline constexpr IntKey Music{"Music", 1};                        // 1 = clicks and effects play
inline constexpr IntKey SelectedControls{"SelectedControls", 1};  // 1 = no wheel, 2 = wheel
inline constexpr IntKey Ghost{"Ghost", 1};                        // 1 = the level's best run drives along

// ---- Level flow and one-time prompts ----
inline constexpr IntKey CheckPointStatus{"CheckPointStatus", 0};  // 1 = resume at the checkpoint
inline constexpr IntKey HitWithMan{"hitWithMan", 0};              // 1 = the next failure names it
inline constexpr StringKey NextScene{"NextScene", ""};            // the scene the loader loads
inline constexpr IntKey AlreadyRated{"AlreadyRated", 0};          // 1 = never prompt again
inline constexpr IntKey OnceAnim{"OnceAnim", 0};                  // times the hint showed
inline constexpr IntKey Tutorial{"Tutorial", 0};                  // 1 = engine tutorial shown
inline constexpr IntKey ConsentAccepted{"ConsentAccepted", 0};    // 1 = consent answered
inline constexpr IntKey ConsentValue{"ConsentValue", 0};          // 1 = consent given

// ---- Daily bonus (Constants offers the named accessors) ----
inline constexpr IntKey DailyBonusDontShowAgain{"DAILY_BONUS_DONT_SHOW_AGAIN", 1};  // 1 = may offer
inline constexpr IntKey DailyBonusNumber{"DAILY_BONUS_NUMBER_", 0};                 // next card, from 0
inline constexpr StringKey DailyBonusLastTime{"DAILY_BONUS_LAST_TIME_", ""};        // 64-bit moment

// ---- Read by the game, written by no screen ----
// The driven vehicle's live speed in km/h, kept in memory only (SetTransient).
inline constexpr FloatKey CarSpeed{"CarSpeed", 0};
inline constexpr IntKey LevelsUnlocked{"Levels Unlocked", 1};
inline constexpr IntKeyFamily SceneStars{"scene", "Stars", 0};  // "scene" + level + "Stars"

}  // namespace PrefKeys
