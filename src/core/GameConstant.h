#pragma once
// Process-wide fields that keep their values across scene loads and start from these initial
// values at every program start.
#include <string>

struct GameConstant {
    static std::string currentLevelpref;  // key of the current level
    static std::string unlockLevelsPref;  // key of the open-level count
    static std::string Xp_Pref;           // key of the cash balance
    static bool isWatchVedioLevel;        // menu video reward: true = one more level, false = 300 cash
    static int vehicleNo;                 // index into the gameplay scene's vehicle list
    static int sceneChange;               // 0 = day, 1 = night
    // Back to the initial values (tests; a fresh program start has them already).
    static void Reset();
};

struct PlayerPrefTags {
    static bool isSoundOn;  // background music and ambience
    static bool isMusicOn;  // clicks and one-shot effects
    static void Reset();
};
