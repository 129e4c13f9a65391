#pragma once
// The level selection panel of the "LevelSelection" scene: lock icons over the levels not yet
// open, level buttons that hand over to the taxi selection screen, and a level video that
// opens the next level as soon as the video is shown.
#include <vector>

#include "platform/core/Engine.h"
#include "services/AdsUtility.h"

namespace eng {
class AudioSource;
}

class LevelSelectionScript : public eng::Behaviour {
  public:
    static constexpr int kLevels = 10;

    std::vector<eng::Ref<eng::GameObject>> Locks;  // element 0 covers level 1
    eng::Ref<eng::AudioSource> buttonClickSound, MM;
    eng::Ref<eng::GameObject> MainMenuScreen, LSSScreen, VehicleScreen, vehiclestuff, menuLiveData;
    int currentLevel = 1, totalLevelsUnlocked = 1, selectedlevel = 0;

    static void Describe(eng::Schema<LevelSelectionScript>& s);
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void watchVideo();
    void videoAdShown();
    void BackButtonClicked();
    void LevelButtonClicked(int levelno);

  private:
    RewardedRequest video_;  // the video this screen may pay
};
