#pragma once
// The level controller of the gameplay scene: sets up the chosen level and vehicle, runs the
// clock, pause and the in-level buttons, ends the level in completion or failure, and pays the
// rewarded offers.
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Engine.h"

namespace eng {
class Text;
class Image;
class AudioSource;
class AudioClip;
class Material;
class ControlSettings;
class PedalControls;
}  // namespace eng

class GameplayScript : public eng::Behaviour {
  public:
    enum class WatchVideoType { TimeReward, GasReward, DoubleCashReward, CargoFallReward };

    // The current level controller; reads empty once it is destroyed (after Home, Next into the
    // menu, or a restart until the new one wakes).
    static eng::Ref<GameplayScript> gsh;

    // ---- Per-level configuration (one entry per level, index = level number - 1) ----
    std::vector<eng::Ref<eng::GameObject>> levels;                       // each level's content root
    std::vector<float> levelTime;                                        // s, each level's configured time
    std::vector<eng::Ref<eng::GameObject>> SpownPoint;                   // each level's spawn point
    std::vector<std::string> levelobj;                                   // each level's objective text
    eng::Ref<eng::GameObject> SpownPoint_3rdLevel, SpownPoint_8rdLevel;  // revival points

    // ---- Level state ----
    int levelNumber = 1;  // 1..10, the level being played (PlayedLevel), set at the set-up
    float totalTime = 0;  // s left; below 0 when the time is up
    int totalLevelsUnlocked = 1;
    bool IsGameStarted = false;
    bool isGameComplete = false;
    bool levelStarted = false;
    bool isTimeStoped = false;
    bool isTimeEnd = false, once = false, onceWarning = false, isRewardedVideo = false;
    int selectedControls = 1;  // steering scheme 1 or 2
    bool isForward = true;
    bool cargofalls = false, afterreward_cargofal = false;
    WatchVideoType RewardType = WatchVideoType::TimeReward;

    // ---- Vehicle and camera ----
    eng::Ref<eng::GameObject> BUS, truck, vehicleCam;
    eng::Ref<eng::ControlSettings> controlHandling;
    eng::Ref<eng::PedalControls> mobileButtonsHandler;

    // ---- Interface ----
    eng::Ref<eng::GameObject> ObjectiveDialog, pauseDialog, LevelFailDialog, LevelCompleteDialog,
        RateUsDialogue, RewardedVideoDialogue, RewardedVideoDialogue_cargofall, NotEnoughCash, loading;
    eng::Ref<eng::Text> objectiveText, ObjectiveText, TimeText, GameOverText, xpText, totalxpText,
        CoinBarText;
    std::vector<eng::Ref<eng::GameObject>> controls, controlsArr, remainingControls;
    eng::Ref<eng::Image> ControlsButton;
    std::string control1, control2;  // sprite names
    eng::Ref<eng::GameObject> TimeBar, PauseButton;
    eng::Ref<eng::Image> GearButton;
    std::string gearF, gearR;  // sprite names
    eng::Ref<eng::GameObject> handBrakToogle, mirror, mirror_bg;
    eng::Ref<eng::Image> GasFiller;  // the fuel gauge, fill 0..1
    eng::Ref<eng::GameObject> Animation_Coins, Animation_TotalCash, sliding_menu, Canvas;
    eng::Ref<eng::GameObject> doubleCashButton;  // the completion dialog's x2 button; goes once paid
    std::vector<eng::Ref<eng::GameObject>> Anim_camears;
    eng::Ref<eng::GameObject> drums, drums_reward, woodlogs, woodlogs_reward, sidecollider_1truck,
        sidecollider_2truck, sidecollider_3truck;

    // ---- Scene look ----
    eng::AssetRef<eng::Material> DaySkyBox, nightSkyBox, rainySkyBox;
    eng::Ref<eng::GameObject> directionallight_day, directionalLight_night, brakeslights;

    // ---- Sounds ----
    eng::Ref<eng::AudioSource> buttonClickSound, GPSound, LevelCompeleteSound, LevelFailSound, brakesound,
        rainsound, coinssound, warninigSound, checkpointSound, deathsound;
    eng::AssetRef<eng::AudioClip> GPSound1, GPSound2;

    static void Describe(eng::Schema<GameplayScript>& s);

    // ---- Set-up ----
    void SetControls();
    void DayScene();
    void NightScene();
    void Raining();
    void ShowObjectiveDialog();
    void HideObjectiveDialog();
    void HideControls();
    void okButtonClicked();
    eng::Routine Wait_for_3rdlevelAnim();
    eng::Routine LoadingActive();
    eng::Routine Play_Sliding_menu_anim();

    // ---- Clock, pause, buttons ----
    static std::string ToMinuteSeconds(float time);
    void pauseButtonClicked();
    void ShowPauseDialog();
    void resumeButtonClicked();
    void HidePauseDialog();
    void homeButtonClicked();
    void restartButtonClicked();
    void VehiclePaused();
    void VehicleResume();
    void HandBrakeOn();
    void HandBrakeOff();
    void PressureBrakeSound();
    void GearButtonClicked();
    eng::Routine lightshandle();
    void Respawn();
    void changeCamera();
    void ControlSelectedButtonClicked();
    void ShowControls();
    void HideTimeBar();
    void ShowEvadeUI();

    // ---- Hand-over ----
    // The level goes on with this vehicle: it becomes BUS, the driving camera follows it and
    // the driving controls act on it (a vehicle switch, a trailer coupling).
    void HandOverTo(eng::GameObject* vehicle);

    // ---- Outcome ----
    void GameComplete();
    // Stars of a completed level: 3 with at least half of the time limit left, 2 with at least a
    // quarter, else 1. Stored under "scene" + n + "Stars" when better than the stored ones.
    static int StarsFor(float timeLeft, float timeLimit);
    void StoreStars() const;
    void ShowLevelCompleteDialog();
    eng::Routine CashCalculate();
    void NextButtonClicked();
    void RateUsCliShowLevelCompleteDialogcked();
    void NotNowClicked();
    void DislikeClicked();
    void ShowGameOverDialog();
    void TimeOver();
    void ShowRanOutFuelDialog();
    void GameOver();
    void Gameover_HitMan();

    // ---- Rewarded offers ----
    void WatchVideoClicked_TimeEarn();
    void WatchVideoClicked_GasFilling();
    void WatchVideoClicked_DoubleReward();
    void WatchVideoClicked_CargoFall();
    void RewardedAd();
    void Reward();
    void cross();
    void NotEnoughCashDialgueActive();
    void NotEnoughCashDialgueDeActive();
    eng::Routine CashCalculate_double();

    // Hooks
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // True once the level has been completed or failed. Nothing may change the level after
    // that; the outcome operations enforce it themselves, routines of other components check it
    // before they touch the level.
    bool HasEnded() const { return ending_ != Ending::None; }
    bool HasCompleted() const { return ending_ == Ending::Completed; }

    // The fuel gauge's fill (1 when there is no gauge).
    float Fuel() const;
    void SetFuel(float v) const;

    static constexpr int kLevelReward = 2000;
    // Levels up to this one chain straight into the next; after it, Next goes to the menu.
    static constexpr int kLastChainedLevel = 5;

  private:
    void RepairStoredLevel();
    // Index into a per-level table for the level being played, or -1 when the table is empty.
    int LevelIndex(size_t tableSize) const;
    void Click() const;
    void WatchVideoFor(WatchVideoType reward);
    void SetBusKinematic(bool on) const;
    void PlaceBusAt(const eng::GameObject* point) const;
    // The gear icon follows the way the vehicle goes: the keyboard's brake reverses it too.
    void ShowGear();
    bool controlsAtPause_ = false;  // the driving controls were up when the pause came
    int gearShown_ = 0;             // +1 forward icon, -1 reverse, 0 not set yet
    enum class Ending { None, Completed, Failed };
    // The one gate of every completion and failure report: whether it may run.
    bool Decide(Ending outcome);
    int rewardToken_ = 0;
    Ending ending_ = Ending::None;  // how the level ended first
    bool doubleCashPaid_ = false;
};
