#include "level/GameplayScript.h"

#include <algorithm>
#include <cmath>

#include "core/GameConstant.h"
#include "level/FinalSelectedBus.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/device/Device.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/packages/vehicle/ControlSettings.h"
#include "platform/packages/vehicle/DrivingCamera.h"
#include "platform/packages/vehicle/PedalControls.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/RainEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scenes.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsUtility.h"
#include "services/CustomAnalytics.h"
#include "vehicle/AllEngineSounds.h"

using eng::Prefs;

GameplayScript* GameplayScript::gsh = nullptr;

namespace {
void Show(const eng::Ref<eng::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
void ShowAll(const std::vector<eng::Ref<eng::GameObject>>& list, bool on) {
    for (auto& g : list) Show(g, on);
}
void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
    if (t) t->text = s;
}
void Play(const eng::Ref<eng::AudioSource>& a) {
    if (a) a->Play();
}
void Stop(const eng::Ref<eng::AudioSource>& a) {
    if (a) a->Stop();
}
void PlayClip(const eng::Ref<eng::AudioSource>& a) {
    if (PlayerPrefTags::isMusicOn) Play(a);
}
}  // namespace

void GameplayScript::Describe(eng::Schema<GameplayScript>& s) {
    s.Field("levels", &GameplayScript::levels)
        .Field("levelTime", &GameplayScript::levelTime)
        .Field("SpownPoint", &GameplayScript::SpownPoint)
        .Field("levelobj", &GameplayScript::levelobj)
        .Field("SpownPoint_3rdLevel", &GameplayScript::SpownPoint_3rdLevel)
        .Field("SpownPoint_8rdLevel", &GameplayScript::SpownPoint_8rdLevel)
        .Field("levelNumber", &GameplayScript::levelNumber)
        .Field("totalTime", &GameplayScript::totalTime)
        .Field("totalLevelsUnlocked", &GameplayScript::totalLevelsUnlocked)
        .Field("IsGameStarted", &GameplayScript::IsGameStarted)
        .Field("isGameComplete", &GameplayScript::isGameComplete)
        .Field("levelStarted", &GameplayScript::levelStarted)
        .Field("isTimeStoped", &GameplayScript::isTimeStoped)
        .Field("isTimeEnd", &GameplayScript::isTimeEnd)
        .Field("once", &GameplayScript::once)
        .Field("onceWarning", &GameplayScript::onceWarning)
        .Field("isRewardedVideo", &GameplayScript::isRewardedVideo)
        .Field("selectedControls", &GameplayScript::selectedControls)
        .Field("isForward", &GameplayScript::isForward)
        .Field("cargofalls", &GameplayScript::cargofalls)
        .Field("afterreward_cargofal", &GameplayScript::afterreward_cargofal)
        .Field("RewardType", &GameplayScript::RewardType)
        .Field("BUS", &GameplayScript::BUS)
        .Field("truck", &GameplayScript::truck)
        .Field("vehicleCam", &GameplayScript::vehicleCam)
        .Field("controlHandling", &GameplayScript::controlHandling)
        .Field("mobileButtonsHandler", &GameplayScript::mobileButtonsHandler)
        .Field("ObjectiveDialog", &GameplayScript::ObjectiveDialog)
        .Field("pauseDialog", &GameplayScript::pauseDialog)
        .Field("LevelFailDialog", &GameplayScript::LevelFailDialog)
        .Field("LevelCompleteDialog", &GameplayScript::LevelCompleteDialog)
        .Field("RateUsDialogue", &GameplayScript::RateUsDialogue)
        .Field("RewardedVideoDialogue", &GameplayScript::RewardedVideoDialogue)
        .Field("RewardedVideoDialogue_cargofall", &GameplayScript::RewardedVideoDialogue_cargofall)
        .Field("NotEnoughCash", &GameplayScript::NotEnoughCash)
        .Field("loading", &GameplayScript::loading)
        .Field("objectiveText", &GameplayScript::objectiveText)
        .Field("ObjectiveText", &GameplayScript::ObjectiveText)
        .Field("TimeText", &GameplayScript::TimeText)
        .Field("GameOverText", &GameplayScript::GameOverText)
        .Field("xpText", &GameplayScript::xpText)
        .Field("totalxpText", &GameplayScript::totalxpText)
        .Field("CoinBarText", &GameplayScript::CoinBarText)
        .Field("controls", &GameplayScript::controls)
        .Field("controlsArr", &GameplayScript::controlsArr)
        .Field("remainingControls", &GameplayScript::remainingControls)
        .Field("ControlsButton", &GameplayScript::ControlsButton)
        .Field("control1", &GameplayScript::control1)
        .Field("control2", &GameplayScript::control2)
        .Field("TimeBar", &GameplayScript::TimeBar)
        .Field("PauseButton", &GameplayScript::PauseButton)
        .Field("GearButton", &GameplayScript::GearButton)
        .Field("gearF", &GameplayScript::gearF)
        .Field("gearR", &GameplayScript::gearR)
        .Field("handBrakToogle", &GameplayScript::handBrakToogle)
        .Field("mirror", &GameplayScript::mirror)
        .Field("mirror_bg", &GameplayScript::mirror_bg)
        .Field("GasFiller", &GameplayScript::GasFiller)
        .Field("Animation_Coins", &GameplayScript::Animation_Coins)
        .Field("Animation_TotalCash", &GameplayScript::Animation_TotalCash)
        .Field("sliding_menu", &GameplayScript::sliding_menu)
        .Field("Anim_camears", &GameplayScript::Anim_camears)
        .Field("Canvas", &GameplayScript::Canvas)
        .Field("drums", &GameplayScript::drums)
        .Field("drums_reward", &GameplayScript::drums_reward)
        .Field("woodlogs", &GameplayScript::woodlogs)
        .Field("woodlogs_reward", &GameplayScript::woodlogs_reward)
        .Field("sidecollider_1truck", &GameplayScript::sidecollider_1truck)
        .Field("sidecollider_2truck", &GameplayScript::sidecollider_2truck)
        .Field("sidecollider_3truck", &GameplayScript::sidecollider_3truck)
        .Field("DaySkyBox", &GameplayScript::DaySkyBox)
        .Field("nightSkyBox", &GameplayScript::nightSkyBox)
        .Field("rainySkyBox", &GameplayScript::rainySkyBox)
        .Field("directionallight_day", &GameplayScript::directionallight_day)
        .Field("directionalLight_night", &GameplayScript::directionalLight_night)
        .Field("brakeslights", &GameplayScript::brakeslights)
        .Field("buttonClickSound", &GameplayScript::buttonClickSound)
        .Field("GPSound", &GameplayScript::GPSound)
        .Field("GPSound1", &GameplayScript::GPSound1)
        .Field("GPSound2", &GameplayScript::GPSound2)
        .Field("LevelCompeleteSound", &GameplayScript::LevelCompeleteSound)
        .Field("LevelFailSound", &GameplayScript::LevelFailSound)
        .Field("brakesound", &GameplayScript::brakesound)
        .Field("rainsound", &GameplayScript::rainsound)
        .Field("coinssound", &GameplayScript::coinssound)
        .Field("warninigSound", &GameplayScript::warninigSound)
        .Field("checkpointSound", &GameplayScript::checkpointSound)
        .Field("deathsound", &GameplayScript::deathsound);
    s.Operation("SetControls", &GameplayScript::SetControls)
        .Operation("DayScene", &GameplayScript::DayScene)
        .Operation("NightScene", &GameplayScript::NightScene)
        .Operation("Raining", &GameplayScript::Raining)
        .Operation("ShowObjectiveDialog", &GameplayScript::ShowObjectiveDialog)
        .Operation("HideObjectiveDialog", &GameplayScript::HideObjectiveDialog)
        .Operation("HideControls", &GameplayScript::HideControls)
        .Operation("okButtonClicked", &GameplayScript::okButtonClicked)
        .Operation("Wait_for_3rdlevelAnim", &GameplayScript::Wait_for_3rdlevelAnim)
        .Operation("LoadingActive", &GameplayScript::LoadingActive)
        .Operation("Play_Sliding_menu_anim", &GameplayScript::Play_Sliding_menu_anim)
        .Operation("pauseButtonClicked", &GameplayScript::pauseButtonClicked)
        .Operation("ShowPauseDialog", &GameplayScript::ShowPauseDialog)
        .Operation("resumeButtonClicked", &GameplayScript::resumeButtonClicked)
        .Operation("HidePauseDialog", &GameplayScript::HidePauseDialog)
        .Operation("homeButtonClicked", &GameplayScript::homeButtonClicked)
        .Operation("restartButtonClicked", &GameplayScript::restartButtonClicked)
        .Operation("VehiclePaused", &GameplayScript::VehiclePaused)
        .Operation("VehicleResume", &GameplayScript::VehicleResume)
        .Operation("HandBrakeOn", &GameplayScript::HandBrakeOn)
        .Operation("HandBrakeOff", &GameplayScript::HandBrakeOff)
        .Operation("PressureBrakeSound", &GameplayScript::PressureBrakeSound)
        .Operation("GearButtonClicked", &GameplayScript::GearButtonClicked)
        .Operation("lightshandle", &GameplayScript::lightshandle)
        .Operation("Respawn", &GameplayScript::Respawn)
        .Operation("changeCamera", &GameplayScript::changeCamera)
        .Operation("ControlSelectedButtonClicked", &GameplayScript::ControlSelectedButtonClicked)
        .Operation("ShowControls", &GameplayScript::ShowControls)
        .Operation("HideTimeBar", &GameplayScript::HideTimeBar)
        .Operation("ShowEvadeUI", &GameplayScript::ShowEvadeUI)
        .Operation("GameComplete", &GameplayScript::GameComplete)
        .Operation("ShowLevelCompleteDialog", &GameplayScript::ShowLevelCompleteDialog)
        .Operation("NextButtonClicked", &GameplayScript::NextButtonClicked)
        .Operation("RateUsCliShowLevelCompleteDialogcked",
                   &GameplayScript::RateUsCliShowLevelCompleteDialogcked)
        .Operation("NotNowClicked", &GameplayScript::NotNowClicked)
        .Operation("DislikeClicked", &GameplayScript::DislikeClicked)
        .Operation("ShowGameOverDialog", &GameplayScript::ShowGameOverDialog)
        .Operation("TimeOver", &GameplayScript::TimeOver)
        .Operation("ShowRanOutFuelDialog", &GameplayScript::ShowRanOutFuelDialog)
        .Operation("GameOver", &GameplayScript::GameOver)
        .Operation("Gameover_HitMan", &GameplayScript::Gameover_HitMan)
        .Operation("WatchVideoClicked_TimeEarn", &GameplayScript::WatchVideoClicked_TimeEarn)
        .Operation("WatchVideoClicked_GasFilling", &GameplayScript::WatchVideoClicked_GasFilling)
        .Operation("WatchVideoClicked_DoubleReward", &GameplayScript::WatchVideoClicked_DoubleReward)
        .Operation("WatchVideoClicked_CargoFall", &GameplayScript::WatchVideoClicked_CargoFall)
        .Operation("RewardedAd", &GameplayScript::RewardedAd)
        .Operation("Reward", &GameplayScript::Reward)
        .Operation("cross", &GameplayScript::cross)
        .Operation("NotEnoughCashDialgueActive", &GameplayScript::NotEnoughCashDialgueActive)
        .Operation("NotEnoughCashDialgueDeActive", &GameplayScript::NotEnoughCashDialgueDeActive);
}

[[maybe_unused]] static const bool kWatchVideoTypeNames = eng::RegisterEnum<GameplayScript::WatchVideoType>(
    {{"TimeReward", GameplayScript::WatchVideoType::TimeReward},
     {"GasReward", GameplayScript::WatchVideoType::GasReward},
     {"DoubleCashReward", GameplayScript::WatchVideoType::DoubleCashReward},
     {"CargoFallReward", GameplayScript::WatchVideoType::CargoFallReward}});
SR_REGISTER_COMPONENT(GameplayScript)

// ---- Helpers ---------------------------------------------------------------------------------

int GameplayScript::LevelIndex(size_t tableSize) const {
    if (tableSize == 0) return -1;
    return std::clamp(levelNumber, 1, int(tableSize)) - 1;
}

void GameplayScript::Click() const {
    PlayClip(buttonClickSound);
}

void GameplayScript::SetBusKinematic(bool on) const {
    if (!BUS) return;
    if (auto* rb = BUS->GetComponent<eng::Rigidbody>()) rb->SetIsKinematic(on);
}

void GameplayScript::PlaceBusAt(const eng::GameObject* point) const {
    if (!BUS || !point) return;
    BUS->transform().SetPosition(point->transform().Position());
    BUS->transform().SetEulerAngles(point->transform().EulerAngles());
    // A teleport keeps the body's velocity; a vehicle put on a spawn point stands still.
    if (auto* rb = BUS->GetComponent<eng::Rigidbody>(); rb && !rb->IsKinematic()) {
        rb->SetVelocity({0, 0, 0});
        rb->SetAngularVelocity({0, 0, 0});
    }
}

int GameplayScript::CreditCash(int amount) {
    int balance = Prefs::GetInt(GameConstant::Xp_Pref, 0) + amount;
    Prefs::SetInt(GameConstant::Xp_Pref, balance);
    return balance;
}

float GameplayScript::Fuel() const {
    return GasFiller ? float(GasFiller->fillAmount) : 1.f;
}

void GameplayScript::SetFuel(float v) const {
    if (GasFiller) GasFiller->fillAmount = v;
}

// ---- Lifecycle -------------------------------------------------------------------------------

void GameplayScript::Awake() {
    gsh = this;
}

void GameplayScript::OnEnable() {
    rewardToken_ = eng::AdMediation::Instance().RewardedCompleted.Subscribe([this] { Reward(); });
}

void GameplayScript::OnDisable() {
    eng::AdMediation::Instance().RewardedCompleted.Unsubscribe(rewardToken_);
}

void GameplayScript::Start() {
    SetText(CoinBarText, std::to_string(Prefs::GetInt(GameConstant::Xp_Pref, 0)));
    if (!mirror) mirror = eng::GameObject::FindWithTag("mirror");
    Show(mirror, false);
    isForward = true;

    const int stored = Prefs::GetInt(GameConstant::currentLevelpref, 1);
    levelNumber = std::clamp(stored, 1, kLevelCount);
    if (levelNumber != stored)
        eng::Log::Warning("Stored level " + std::to_string(stored) + " does not exist; playing level " +
                          std::to_string(levelNumber));

    for (size_t i = 0; i < levels.size(); ++i) {
        if (int(i) == levelNumber - 1) {
            Show(levels[i], true);
            break;
        }
        Show(levels[i], false);
    }
    if (int i = LevelIndex(levelTime.size()); i >= 0) totalTime = levelTime[size_t(i)] * 2;
    SetText(TimeText, ToMinuteSeconds(totalTime));  // the limit shows while the objective is read

    if (FinalSelectedBus::Sbh) {
        auto& vehicles = FinalSelectedBus::Sbh->Vehicles;
        if (GameConstant::vehicleNo >= 0 && GameConstant::vehicleNo < int(vehicles.size()))
            BUS = vehicles[size_t(GameConstant::vehicleNo)];
    }
    if (int i = LevelIndex(SpownPoint.size()); i >= 0) PlaceBusAt(SpownPoint[size_t(i)].Get());

    IsGameStarted = false;
    selectedControls = Prefs::GetInt("SelectedControls", 1);
    SetControls();
    isGameComplete = false;
    ShowObjectiveDialog();

    switch (levelNumber) {
        case 1:
        case 2:
        case 6:
        case 8:
            DayScene();
            break;
        case 3:
        case 7:
        case 9:
            NightScene();
            break;
        case 4:
        case 10:
            DayScene();
            Raining();
            break;
        case 5:
            Raining();
            NightScene();
            if (rainySkyBox) eng::RenderSettings::SetSkybox(rainySkyBox);
            break;
        default:
            break;
    }

    CustomAnalytics::logDesignEvent("User_Started_LevelNo_" + std::to_string(levelNumber));

    if (vehicleCam) {
        if (auto* cam = vehicleCam->GetComponent<eng::Camera>()) {
            const int memory = eng::Device::GraphicsMemorySize();
            if (memory < 257)
                cam->farClipPlane = 250;
            else if (memory > 257)
                cam->farClipPlane = 600;
        }
    }
}

// ---- Set-up operations -----------------------------------------------------------------------

void GameplayScript::SetControls() {
    Prefs::SetInt("SelectedControls", selectedControls);
    if (selectedControls >= 1 && selectedControls <= int(controlsArr.size()))
        Show(controlsArr[size_t(selectedControls - 1)], true);
    if (selectedControls == 2) {
        if (ControlsButton) ControlsButton->sprite = control1;
        if (controlHandling) controlHandling->steeringWheelMode = true;
    } else if (selectedControls == 1) {
        if (ControlsButton) ControlsButton->sprite = control2;
        if (controlHandling) controlHandling->steeringWheelMode = false;
    }
}

void GameplayScript::DayScene() {
    GameConstant::sceneChange = 0;
    if (DaySkyBox) eng::RenderSettings::SetSkybox(DaySkyBox);
    Show(directionallight_day, true);
    Show(directionalLight_night, false);
    if (PlayerPrefTags::isSoundOn && GPSound) {
        GPSound->SetClip(GPSound1.name);
        GPSound->Play();
    }
}

void GameplayScript::NightScene() {
    GameConstant::sceneChange = 1;
    if (nightSkyBox) eng::RenderSettings::SetSkybox(nightSkyBox);
    Show(directionallight_day, false);
    Show(directionalLight_night, true);
    if (PlayerPrefTags::isSoundOn && GPSound) {
        GPSound->SetClip(GPSound2.name);
        GPSound->SetVolume(0.18f);
        GPSound->Play();
    }
}

void GameplayScript::Raining() {
    if (rainySkyBox) eng::RenderSettings::SetSkybox(rainySkyBox);
    if (eng::Camera* main = eng::Camera::Main())
        if (auto* rain = main->gameObject().GetComponent<eng::RainEffect>()) rain->SetEnabled(true);
    Play(rainsound);  // the rain is heard whatever the sound settings say
}

void GameplayScript::HideControls() {
    ShowAll(controls, false);
    ShowAll(remainingControls, false);
}

void GameplayScript::ShowObjectiveDialog() {
    HideControls();
    Show(ObjectiveDialog, true);
    if (int i = LevelIndex(levelobj.size()); i >= 0) SetText(objectiveText, levelobj[size_t(i)]);
}

void GameplayScript::HideObjectiveDialog() {
    Show(ObjectiveDialog, false);
}

void GameplayScript::okButtonClicked() {
    Click();
    HideObjectiveDialog();
    if (!levelStarted) {
        levelStarted = true;
        SetBusKinematic(true);  // the dashboard's engine start releases it
    } else {
        SetBusKinematic(false);
    }
    IsGameStarted = true;
}

eng::Routine GameplayScript::Wait_for_3rdlevelAnim() {
    co_await eng::Seconds(6.3);
    if (Anim_camears.size() > 2) Show(Anim_camears[2], false);
    Show(Canvas, true);
    SetText(ObjectiveText, "The truck is out of order. Go and help your fellow.");
    Show(ObjectiveDialog, true);
}

eng::Routine GameplayScript::LoadingActive() {
    Show(loading, true);
    co_await eng::Seconds(2);
    Show(loading, false);
}

eng::Routine GameplayScript::Play_Sliding_menu_anim() {
    if (truck)
        if (auto* rb = truck->GetComponent<eng::Rigidbody>()) rb->SetIsKinematic(false);
    co_await eng::Seconds(3);
    if (sliding_menu)
        if (auto* a = sliding_menu->GetComponent<eng::Animator>()) {
            a->SetBool("IsInAnim", false);
            a->SetBool("IsOutAnim", true);
        }
}

// ---- Clock and the per-frame loop ------------------------------------------------------------

std::string GameplayScript::ToMinuteSeconds(float time) {
    const int minutes = int(time / 60.f);
    const int seconds = int(std::fmod(time, 60.f));
    return std::to_string(minutes) + (seconds >= 10 ? " : " : " : 0") + std::to_string(seconds);
}

void GameplayScript::Update() {
    if (eng::Device::BackKeyDown()) pauseButtonClicked();
    if (isGameComplete || !IsGameStarted) return;
    const float dt = eng::Time::DeltaTime();
    if (totalTime >= 0) {
        if (!isTimeStoped) totalTime -= dt;
        SetText(TimeText, ToMinuteSeconds(totalTime));
        if (!onceWarning && totalTime < 10) {
            if (TimeText) TimeText->color = eng::Color::Red();
            PlayClip(warninigSound);
            onceWarning = true;
        }
        SetFuel(Fuel() - 0.002f * dt);
    } else if (isRewardedVideo) {
        TimeOver();
        onceWarning = false;
    } else if (!once) {
        Show(RewardedVideoDialogue, true);
        once = true;
    }
    if (isTimeEnd) {
        TimeOver();
        onceWarning = false;
    }
    if (GasFiller && Fuel() == 0.f) ShowRanOutFuelDialog();
}

// ---- Pause and the in-level buttons ----------------------------------------------------------

void GameplayScript::pauseButtonClicked() {
    Click();
    eng::Time::SetTimeScale(0.01f);
    ShowPauseDialog();
}

void GameplayScript::ShowPauseDialog() {
    Show(pauseDialog, true);
    CustomAnalytics::logDesignEvent("Pause_Button_Clicked");
}

void GameplayScript::resumeButtonClicked() {
    Click();
    eng::Time::SetTimeScale(1);
    HidePauseDialog();
}

void GameplayScript::HidePauseDialog() {
    ShowControls();
    Show(pauseDialog, false);
}

void GameplayScript::homeButtonClicked() {
    Prefs::SetInt("CheckPointStatus", 0);
    isGameComplete = false;
    eng::Time::SetTimeScale(1);
    Click();
    eng::Scenes::Load("MainMenu");
}

void GameplayScript::restartButtonClicked() {
    isGameComplete = false;
    eng::Time::SetTimeScale(1);
    Click();
    const std::string current = eng::Scenes::ActiveName();
    Prefs::SetString("NextScene", current);
    eng::Scenes::Load(current);
}

void GameplayScript::VehiclePaused() {
    SetBusKinematic(true);
}
void GameplayScript::VehicleResume() {
    SetBusKinematic(false);
}

void GameplayScript::HandBrakeOn() {
    PressureBrakeSound();
    SetBusKinematic(true);
    if (handBrakToogle && handBrakToogle->transform().ChildCount() >= 2) {
        handBrakToogle->transform().GetChild(0)->gameObject().SetActive(false);
        handBrakToogle->transform().GetChild(1)->gameObject().SetActive(true);
    }
}

void GameplayScript::HandBrakeOff() {
    SetBusKinematic(false);
    if (handBrakToogle && handBrakToogle->transform().ChildCount() >= 2) {
        handBrakToogle->transform().GetChild(0)->gameObject().SetActive(true);
        handBrakToogle->transform().GetChild(1)->gameObject().SetActive(false);
    }
}

void GameplayScript::PressureBrakeSound() {
    PlayClip(brakesound);
}

void GameplayScript::GearButtonClicked() {
    isForward = !isForward;
    if (GearButton) GearButton->sprite = isForward ? gearF : gearR;
    if (mobileButtonsHandler) mobileButtonsHandler->pedalDirection = isForward ? 1 : -1;
    Show(mirror, !isForward);
    Show(mirror_bg, !isForward);
}

eng::Routine GameplayScript::lightshandle() {
    Show(brakeslights, true);
    co_await eng::Seconds(0.5);
    Show(brakeslights, false);
}

void GameplayScript::ControlSelectedButtonClicked() {
    Click();
    if (selectedControls >= 1 && selectedControls <= int(controlsArr.size()))
        Show(controlsArr[size_t(selectedControls - 1)], false);
    selectedControls = selectedControls == 2 ? 1 : selectedControls + 1;
    SetControls();
}

void GameplayScript::ShowControls() {
    Show(TimeBar, true);
    const int scheme = Prefs::GetInt("SelectedControls", 1);
    if (scheme >= 1 && scheme <= int(controls.size())) Show(controls[size_t(scheme - 1)], true);
    ShowAll(remainingControls, true);
}

void GameplayScript::HideTimeBar() {
    Show(TimeBar, false);
}

void GameplayScript::ShowEvadeUI() {
    Show(TimeBar, false);
    IsGameStarted = false;
    Show(PauseButton, false);
}

void GameplayScript::changeCamera() {
    if (!vehicleCam) return;
    eng::Transform* p = vehicleCam->transform().Parent();
    eng::Transform* gp = p ? p->Parent() : nullptr;
    if (!gp) return;
    if (auto* cam = gp->gameObject().GetComponent<eng::DrivingCamera>()) cam->NextCameraView();
}

void GameplayScript::Respawn() {
    if (!FinalSelectedBus::Sbh) return;
    auto& vehicles = FinalSelectedBus::Sbh->Vehicles;
    if (GameConstant::vehicleNo < 0 || GameConstant::vehicleNo >= int(vehicles.size())) return;
    if (eng::GameObject* v = vehicles[size_t(GameConstant::vehicleNo)].Get())
        if (auto* vc = v->GetComponent<eng::VehicleController>()) vc->ResetUpright();
}

// ---- Outcome ---------------------------------------------------------------------------------

void GameplayScript::GameComplete() {
    isGameComplete = true;
    SetBusKinematic(true);
    const int c = Prefs::GetInt(GameConstant::currentLevelpref, 1);
    const int u = Prefs::GetInt(GameConstant::unlockLevelsPref, 1);
    totalLevelsUnlocked = u;
    if (c == u) {
        totalLevelsUnlocked = c + 1;
        Prefs::SetInt(GameConstant::unlockLevelsPref, totalLevelsUnlocked);
    }
    Stop(GPSound);
    if (PlayerPrefTags::isMusicOn) {
        Play(LevelCompeleteSound);
        Play(buttonClickSound);
    }
    ShowLevelCompleteDialog();
}

void GameplayScript::ShowLevelCompleteDialog() {
    HideControls();
    Show(BUS, false);
    CustomAnalytics::logDesignEvent("User_Completed_LevelNo_" +
                                    std::to_string(Prefs::GetInt(GameConstant::currentLevelpref, 1)));
    Stop(warninigSound);
    Show(LevelCompleteDialog, true);
    StartCoroutine(CashCalculate());
    if (Prefs::GetInt("AlreadyRated", 0) == 0 && Prefs::GetInt(GameConstant::unlockLevelsPref, 1) % 3 == 0)
        Show(RateUsDialogue, true);
}

namespace {
void PlayAnimationOf(const eng::Ref<eng::GameObject>& g) {
    if (!g) return;
    g->SetActive(true);
    if (auto* a = g->GetComponent<eng::Animation>()) a->Play();
}
void SilenceLevel(const eng::Ref<eng::GameObject>& cam) {
    if (!cam) return;
    if (auto* l = cam->GetComponent<eng::AudioListener>()) l->SetEnabled(false);
}
}  // namespace

// The reward is credited to the stored balance when the count-up starts, so leaving the
// dialog early or a second count-up running alongside cannot lose it; the display counts up to
// the new balance.
eng::Routine GameplayScript::CashCalculate() {
    const int target = CreditCash(kLevelReward);
    int total = target - kLevelReward;
    co_await eng::Seconds(1);
    int earned = 0;
    PlayClip(coinssound);
    PlayAnimationOf(Animation_Coins);
    PlayAnimationOf(Animation_TotalCash);
    co_await eng::Seconds(0.1);
    for (int step = 1; step <= 10; ++step) {
        earned += 200;
        total += 200;
        SetText(xpText, std::to_string(earned));
        SetText(totalxpText, std::to_string(total));
        if (step < 10) co_await eng::Seconds(0.1);
    }
    earned = 0;
    Stop(coinssound);
    co_await eng::Seconds(1);
    SilenceLevel(vehicleCam);
    SetText(CoinBarText, std::to_string(total));
}

void GameplayScript::NextButtonClicked() {
    const int c = Prefs::GetInt(GameConstant::currentLevelpref, 1);
    Prefs::SetInt(GameConstant::currentLevelpref, c + 1);
    isGameComplete = false;
    eng::Time::SetTimeScale(1);
    Click();
    eng::Scenes::Load(c + 1 <= 5 ? "Gameplay" : "MainMenu");
}

void GameplayScript::RateUsCliShowLevelCompleteDialogcked() {
    Click();
    Show(RateUsDialogue, false);
    eng::Device::OpenURL(eng::AdMediation::Instance().RatingPageAddress());
    Prefs::SetInt("AlreadyRated", 1);
}

void GameplayScript::NotNowClicked() {
    Click();
    Show(RateUsDialogue, false);
}

void GameplayScript::DislikeClicked() {
    Click();
    Show(RateUsDialogue, false);
}

void GameplayScript::ShowGameOverDialog() {
    isGameComplete = true;
    Stop(GPSound);
    if (auto* sounds = eng::FindObjectOfType<AllEngineSounds>()) sounds->DisableAllSounds();
    CustomAnalytics::logDesignEvent("User_Failed_LevelNo_" +
                                    std::to_string(Prefs::GetInt(GameConstant::currentLevelpref, 1)));
    PlayClip(LevelFailSound);
    HideControls();
    Show(BUS, false);
    Show(LevelFailDialog, true);
    if (Prefs::GetInt("hitWithMan", 0) == 1) {
        SetText(GameOverText, "You dropped your cargo or you ran over somebody !!!");
        Prefs::SetInt("hitWithMan", 0);
    }
}

void GameplayScript::TimeOver() {
    Stop(GPSound);
    PlayClip(LevelFailSound);
    isGameComplete = true;
    ShowGameOverDialog();
    SetText(GameOverText, "Time Over!!!");
    Stop(warninigSound);
}

void GameplayScript::Gameover_HitMan() {
    Stop(GPSound);
    PlayClip(LevelFailSound);
    isGameComplete = true;
    ShowGameOverDialog();
    Stop(warninigSound);
    SetText(GameOverText, "You Hit A Man!!!");
}

void GameplayScript::GameOver() {
    isGameComplete = true;
    ShowGameOverDialog();
    Stop(warninigSound);
}

void GameplayScript::ShowRanOutFuelDialog() {
    isGameComplete = true;
    ShowGameOverDialog();
}

// ---- Rewarded offers -------------------------------------------------------------------------

void GameplayScript::WatchVideoFor(WatchVideoType reward) {
    RewardType = reward;
    Stop(warninigSound);
    RewardedAd();
}

void GameplayScript::WatchVideoClicked_TimeEarn() {
    WatchVideoFor(WatchVideoType::TimeReward);
}
void GameplayScript::WatchVideoClicked_GasFilling() {
    WatchVideoFor(WatchVideoType::GasReward);
}
void GameplayScript::WatchVideoClicked_DoubleReward() {
    WatchVideoFor(WatchVideoType::DoubleCashReward);
}
void GameplayScript::WatchVideoClicked_CargoFall() {
    WatchVideoFor(WatchVideoType::CargoFallReward);
}

void GameplayScript::RewardedAd() {
    AdsUtility::showRewardedVideo(AdsUtility::kRewardedPlacement);
}

void GameplayScript::Reward() {
    switch (RewardType) {
        case WatchVideoType::TimeReward:
            isTimeEnd = false;
            totalTime += 80;
            if (TimeText) TimeText->color = eng::Color::White();
            Show(RewardedVideoDialogue, false);
            VehicleResume();
            isRewardedVideo = true;
            CustomAnalytics::logDesignEvent("RewardedVideo_To_EarnTime");
            break;
        case WatchVideoType::GasReward:
            Show(NotEnoughCash, false);
            SetFuel(0.7f);
            CustomAnalytics::logDesignEvent("RewardedVideo_To_GasFilling");
            break;
        case WatchVideoType::DoubleCashReward:
            StartCoroutine(CashCalculate_double());
            CustomAnalytics::logDesignEvent("RewardedVideo_To_DoubleCash");
            break;
        case WatchVideoType::CargoFallReward:
            PlaceBusAt(SpownPoint_3rdLevel.Get());
            if (levelNumber == 3) Show(drums_reward, true);
            if (levelNumber == 8) {
                PlaceBusAt(SpownPoint_8rdLevel.Get());
                Show(woodlogs_reward, true);
            }
            cargofalls = false;
            afterreward_cargofal = true;
            if (truck)
                if (auto* rb = truck->GetComponent<eng::Rigidbody>()) rb->SetIsKinematic(false);
            Show(RewardedVideoDialogue_cargofall, false);
            totalTime += 20;
            CustomAnalytics::logDesignEvent("RewardedVideo_To_Revive ");
            break;
    }
}

void GameplayScript::cross() {
    Show(RewardedVideoDialogue, false);
    isTimeEnd = true;
}

void GameplayScript::NotEnoughCashDialgueActive() {
    Show(NotEnoughCash, true);
}
void GameplayScript::NotEnoughCashDialgueDeActive() {
    Show(NotEnoughCash, false);
}

eng::Routine GameplayScript::CashCalculate_double() {
    const int target = CreditCash(kLevelReward);
    int total = target - kLevelReward;
    co_await eng::Seconds(1);
    PlayClip(coinssound);
    PlayAnimationOf(Animation_TotalCash);
    co_await eng::Seconds(0.1);
    for (int step = 1; step <= 10; ++step) {
        total += 200;
        SetText(totalxpText, std::to_string(total));
        if (step < 10) co_await eng::Seconds(0.1);
    }
    Stop(coinssound);
    co_await eng::Seconds(1);
    SilenceLevel(vehicleCam);
}
