#pragma once
// Every key the game keeps in the store, with the default a read yields before it was written.
// One kind per key; the comment gives it.
#include <string>
#include <string_view>

namespace PrefKeys {

// ---- Progress and economy ----
// int, level to set up, 1..10 (11 after the last one is finished)
inline constexpr std::string_view CurrentLevel = "CurrentLevel";
inline constexpr int CurrentLevelDefault = 1;
inline constexpr std::string_view TotalLevelsUnlocked = "TotalLevelsUnlocked";  // int, levels 1..N open
inline constexpr int TotalLevelsUnlockedDefault = 1;
inline constexpr std::string_view XP = "XP";  // int, cash balance
inline constexpr int XPDefault = 0;
inline constexpr std::string_view BusPrefix = "Bus";  // int per vehicle, 1 = owned; default 0
inline constexpr int BusDefault = 0;
inline constexpr std::string_view SelectedBus = "Selected Bus";  // int, vehicle number driven
inline constexpr int SelectedBusDefault = 1;

// ---- Settings ----
inline constexpr std::string_view Sound = "Sound";  // int, 1 = music and ambience play
inline constexpr int SoundDefault = 1;
inline constexpr std::string_view Music = "Music";  // int, 1 = clicks and effects play
inline constexpr int MusicDefault = 1;
inline constexpr std::string_view SelectedControls = "SelectedControls";  // int, 1 = no wheel, 2 = wheel
inline constexpr int SelectedControlsDefault = 1;

// ---- Level flow and one-time prompts ----
inline constexpr std::string_view CheckPointStatus = "CheckPointStatus";  // int, 1 = resume at checkpoint
inline constexpr std::string_view HitWithMan = "hitWithMan";              // int, 1 = next failure names it
inline constexpr std::string_view NextScene = "NextScene";                // string, scene the loader loads
inline constexpr std::string_view AlreadyRated = "AlreadyRated";          // int, 1 = never prompt again
inline constexpr std::string_view OnceAnim = "OnceAnim";                  // int, times the hint showed
inline constexpr std::string_view Tutorial = "Tutorial";                  // int, 1 = engine tutorial shown
inline constexpr std::string_view ConsentAccepted = "ConsentAccepted";    // int, 1 = consent answered
inline constexpr std::string_view ConsentValue = "ConsentValue";          // int, 1 = consent given
// The daily-bonus keys live in Constants (core/Constants.h).

// ---- Read, never written by the game ----
inline constexpr std::string_view CarSpeed = "CarSpeed";  // float, transient: the vehicle's live speed
inline constexpr std::string_view LevelsUnlocked = "Levels Unlocked";  // int, default 1
inline constexpr int LevelsUnlockedDefault = 1;

// "Bus" + vehicle number, decimal without leading zeros: "Bus1", "Bus2", ...
inline std::string Bus(int vehicleNumber) {
    return std::string(BusPrefix) + std::to_string(vehicleNumber);
}
// "scene" + level number + "Stars" (int, default 0).
inline std::string SceneStars(int level) {
    return "scene" + std::to_string(level) + "Stars";
}

}  // namespace PrefKeys
