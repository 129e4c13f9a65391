#pragma once
// The main menu controller: switches the panels of the menu scene (main screen, level
// selection, vehicle screen and its showroom, settings, rate and exit dialogs, loading), keeps
// the settings, the level lock icons and the two menu videos, and runs the garage.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "services/AdsUtility.h"

namespace eng {
class Text;
class Image;
class AudioSource;
}  // namespace eng

class MainMenuScript : public eng::Behaviour {
  public:
    static constexpr int kLevels = 10;
    static constexpr int kVehicles = 6;

    // The live main menu controller; reads empty once its scene is gone.
    static eng::Ref<MainMenuScript> mms;

    // ---- Main menu ----
    std::vector<eng::Ref<eng::Text>> AllXpText;          // every cash text of the scene
    std::vector<eng::Ref<eng::Text>> remainingTimeText;  // daily bonus count-downs
    eng::Ref<eng::GameObject> ShowExitAd, PlayButton, SettingButton, RateButton, RateDialog, SettingDialogue;
    eng::Ref<eng::AudioSource> buttonClickSound, whooshsound, MMSound;
    eng::Ref<eng::GameObject> soundOn, soundOff, musicOn, musicOff;
    eng::Ref<eng::GameObject> MainMenuScreen, LSSScreen, VehicleScreen, vehiclestuff;
    std::vector<eng::Ref<eng::GameObject>> Locks;  // element 0 covers level 1
    int currentLevel = 1, totalLevelsUnlocked = 1, selectedlevel = 0;
    eng::Ref<eng::GameObject> loading;
    eng::Ref<eng::Text> XPText;
    std::vector<eng::Ref<eng::GameObject>> qualitySettingTick;  // element n = quality level n

    // ---- Garage ----
    eng::Ref<eng::GameObject> buses;  // the showroom row, vehicles 10 units apart, vehicle 1 first
    eng::Ref<eng::GameObject> leftButton, rightButton, lockedImg, SelectButton;
    eng::Ref<eng::Text> costText;
    std::vector<int> cost;                  // price of each vehicle, element 0 = vehicle 1
    std::vector<std::string> vehicleNames;  // shown over the price, element 0 = vehicle 1
    eng::Ref<eng::Text> vehicleNameText;
    float busSpacing = 10;                          // m between the showroom's vehicles, > 0
    std::vector<eng::Ref<eng::GameObject>> states;  // each carries a StatesHandler
    eng::Ref<eng::Image> Acceleration, Speed, Strength, Handling;
    eng::Ref<eng::GameObject> notEnoughDialogue, recomendedText;
    eng::Ref<eng::AudioSource> scrollSound;
    bool isMovingBus = false;
    int selectedBusNum = 0;

    static void Describe(eng::Schema<MainMenuScript>& s);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // ---- Navigation ----
    void PlayButtonClicked();
    void LevelButtonClicked(int levelno);
    void GarageButtonClickedMM();
    void GarageButtonClicked();
    void BackButtonClicked();
    void SettingButtonClicked();
    void HideDialogue(eng::GameObject* obj);
    void ExitButtonClicked();  // the main screen's exit button: the same dialog as the back key
    // ---- Settings ----
    void SoundFunction();
    void musicFunction();
    void setQualitySettings_Manually(int settingsNumber);
    // ---- Rate, links ----
    void RateDialogueActive();
    void RatebuttonClicked();
    void NotNowButtonClicked();
    void neverButtonClicked();
    void HideRateDialog();
    void ShowRateDialog();
    void HideAll();
    void ShowAll();
    void MoreAppsButtonClicked();
    void moreButtonClicked();
    void privacyLink();
    void aboutUsButtonClicked();
    void HideaboutUsButtonClicked();
    void ClickSound();
    // ---- Videos ----
    void WatchVideoButtonForLevel();
    void WatchVideoButtonForXP();
    void watchVideo();
    void WatchVideoReward();
    void StartWatchVideo();
    void videoAdShownLevel();
    void onRewardedVideoXp();
    void UpdateAllXpTexts();
    void Cash_UI_Update();
    // ---- Garage ----
    void CheckBusAwake();
    void VehiclePrefsCheck();
    void LeftNavButton_OnClick();
    void RightNavButton_OnClick();
    void updateBusMovingFlag();
    void CheckForUnlock();
    void BuyButtonClicked();
    void VideoButtonClicked();
    void SelectButtonClicked();
    eng::Routine FillToAmount(eng::Image* img, float desiredVal);

  private:
    void Click() const;
    void MoveRow(float x);
    void HideLocks(int count);
    RewardedRequest video_;  // the video this screen may pay
};
