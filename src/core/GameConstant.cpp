/*
 * Defines the process-wide statics and the two Reset functions that restore them. Each initial
 * value stands twice, in the definition and in Reset, so a change to one must be made in both.
 */
#include "core/GameConstant.h"

#include "core/PrefKeys.h"

std::string GameConstant::currentLevelpref{PrefKeys::CurrentLevel.name};
std::string GameConstant::unlockLevelsPref{PrefKeys::TotalLevelsUnlocked.name};
std::string GameConstant::Xp_Pref{PrefKeys::XP.name};
bool GameConstant::isWatchVedioLevel = false;
int GameConstant::vehicleNo = 0;
int GameConstant::sceneChange = 0;

void GameConstant::Reset() {
    currentLevelpref = PrefKeys::CurrentLevel.name;
    unlockLevelsPref = PrefKeys::TotalLevelsUnlocked.name;
    Xp_Pref = PrefKeys::XP.name;
    isWatchVedioLevel = false;
    vehicleNo = 0;
    sceneChange = 0;
}

bool PlayerPrefTags::isSoundOn = true;
bool PlayerPrefTags::isMusicOn = true;

void PlayerPrefTags::Reset() {
    isSoundOn = true;
    isMusicOn = true;
}
