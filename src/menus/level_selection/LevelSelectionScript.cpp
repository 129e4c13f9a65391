/*
 * Runs the panel between the main menu and the vehicle screen. Start uncovers the open levels, a
 * level button stores its number and swaps the screens, and a shown video opens one more level.
 * The stored keys carry the progress, so a reward ends by reloading the scene, whose Start reads
 * them afresh.
 */
#include "menus/level_selection/LevelSelectionScript.h"

#include <algorithm>

#include "core/Describe.h"
#include "core/PlayedLevel.h"
#include "core/PrefKeys.h"
#include "core/ShowHide.h"
#include "core/SoundGates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Scenes.h"
#include "platform/store/Prefs.h"
#include "services/AdsUtility.h"

void LevelSelectionScript::Describe(eng::Schema<LevelSelectionScript>& s) {
    SR_FIELDS(s, LevelSelectionScript, Locks, buttonClickSound, MM, MainMenuScreen, LSSScreen, VehicleScreen,
              vehiclestuff, menuLiveData, currentLevel, totalLevelsUnlocked, selectedlevel);
    SR_OPERATIONS(s, LevelSelectionScript, watchVideo, videoAdShown, BackButtonClicked, LevelButtonClicked);
}
SR_REGISTER_COMPONENT(LevelSelectionScript)

void LevelSelectionScript::OnEnable() {
    video_.Listen(RewardedRequest::PaysOn::Shown, [this] { videoAdShown(); });
}

void LevelSelectionScript::OnDisable() {
    video_.StopListening();
}

void LevelSelectionScript::Start() {
    PlayBackground(MM);
    std::tie(currentLevel, totalLevelsUnlocked, selectedlevel) = PlayedLevel::MenuProgress();
    // The clamp keeps the loop inside the list: a count of 12 with 10 locks hides 10, and a
    // negative count hides none.
    const int n = std::clamp(totalLevelsUnlocked, 0, int(Locks.size()));
    for (int i = 0; i < n; ++i) Hide(Locks[size_t(i)]);
}

void LevelSelectionScript::LevelButtonClicked(int levelno) {
    PlayEffect(buttonClickSound);
    selectedlevel = levelno;
    PrefKeys::CurrentLevel.Set(levelno);
    Show(vehiclestuff);
    Hide(LSSScreen);
    Show(VehicleScreen);
}

void LevelSelectionScript::BackButtonClicked() {
    PlayEffect(buttonClickSound);
    Show(menuLiveData);
    Show(MainMenuScreen);
    Hide(LSSScreen);
}

void LevelSelectionScript::watchVideo() {
    video_.Ask();
}

void LevelSelectionScript::videoAdShown() {
    // Only a video this screen asked for pays here, and never past the last level.
    if (!video_.Answer()) return;
    // If 4 levels are open, n is 5 and both keys take 5 in one commit. If 10 are open, n is 11 and
    // the keys stay as they are.
    const int n = PlayedLevel::OpenLevels() + 1;
    if (n <= kLevels) {
        eng::Prefs::Transaction commit;
        PrefKeys::TotalLevelsUnlocked.Set(n);
        PrefKeys::LevelsUnlocked.Set(n);
    }
    eng::Scenes::Load("LevelSelection");
}
