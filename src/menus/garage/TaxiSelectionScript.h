#pragma once
// The vehicle screen of the "LevelSelection" scene: four vehicles in a row, bought with cash
// or a video, the stored one shown first; its select button starts the level.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "services/AdsUtility.h"

namespace eng {
class Text;
class AudioSource;
}  // namespace eng

class TaxiSelectionScript : public eng::Behaviour {
  public:
    static constexpr int kVehicles = 4;

    eng::Ref<eng::GameObject> buses, rightButton, leftButton, loading, lockedImg;
    eng::Ref<eng::Text> XPText, costText;
    std::vector<int> cost;  // element 0 = vehicle 1
    eng::Ref<eng::AudioSource> buttonClickSound, SSsound;
    eng::Ref<eng::GameObject> SelectButton, vehiclestuff, VehicleScreen, LSSScreen;
    int currentLevel = 1, totalLevelsUnlocked = 1, selectedlevel = 0;
    bool isMovingBus = false;
    int selectedBusNum = 1;

    static void Describe(eng::Schema<TaxiSelectionScript>& s);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void VideoButtonClicked();
    void onRewardedVideoAdShown();
    void SelectButtonClicked();
    void BackButtonClicked();
    void LeftNavButton_OnClick();
    void RightNavButton_OnClick();
    void BuyButtonClicked();
    void ShowSelectedBus();
    void CheckForUnlock();
    void updateBusMovingFlag();

  private:
    void MoveRow(float x);
    void ShowBalance(const std::string& amount);
    RewardedRequest video_;  // the video this screen may pay
};
