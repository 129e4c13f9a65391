#include "core/GameConstant.h"

std::string GameConstant::currentLevelpref = "CurrentLevel";
std::string GameConstant::unlockLevelsPref = "TotalLevelsUnlocked";
std::string GameConstant::Xp_Pref = "XP";
bool GameConstant::isWatchVedioLevel = false;
int GameConstant::vehicleNo = 0;
int GameConstant::sceneChange = 0;

void GameConstant::Reset() {
    currentLevelpref = "CurrentLevel";
    unlockLevelsPref = "TotalLevelsUnlocked";
    Xp_Pref = "XP";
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
