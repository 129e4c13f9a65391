/*
 * Runs one level from set-up to result. Start picks the level, time limit, vehicle and weather,
 * then leaves the objective dialog up; okButtonClicked sets IsGameStarted, and from then on Update
 * counts down time and fuel. Results pass through Decide, which keeps the first one: GameComplete
 * stores progress and pays, while the failure methods share ShowGameOverDialog. Rewarded offers
 * work in two halves, a click that records RewardType and a later Reward call when the ad reports
 * completion. BUS is the vehicle these steps act on, and HandOverTo can replace it mid-level.
 */
#include "level/GameplayScript.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Cash.h"
#include "core/Describe.h"
#include "core/FindTagged.h"
#include "core/GameConstant.h"
#include "core/LevelRestart.h"
#include "core/PlayedLevel.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "core/SoundGates.h"
#include "level/FinalSelectedBus.h"
#include "level/LevelEvents.h"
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

eng::Ref<GameplayScript> GameplayScript::gsh;

void GameplayScript::Describe(eng::Schema<GameplayScript>& s) {
    // Per-level configuration
    SR_FIELDS(s, GameplayScript, levels, levelTime, SpownPoint, levelobj, SpownPoint_3rdLevel,
              SpownPoint_8rdLevel);
    // Level state
    SR_FIELDS(s, GameplayScript, levelNumber, totalTime, totalLevelsUnlocked, IsGameStarted, isGameComplete,
              levelStarted, isTimeStoped, isTimeEnd, once, onceWarning, isRewardedVideo, selectedControls,
              isForward, cargofalls, afterreward_cargofal, RewardType);
    // Vehicle and camera
    SR_FIELDS(s, GameplayScript, truck, vehicleCam, controlHandling, mobileButtonsHandler);
    SR_OPTIONAL(s, GameplayScript, BUS, "driven");
    // Dialogs and texts
    SR_FIELDS(s, GameplayScript, ObjectiveDialog, pauseDialog, LevelFailDialog, LevelCompleteDialog,
              RateUsDialogue, RewardedVideoDialogue, RewardedVideoDialogue_cargofall, NotEnoughCash, loading,
              objectiveText, ObjectiveText, TimeText, GameOverText, xpText, totalxpText, CoinBarText);
    // Controls, gauges and animated objects
    SR_FIELDS(s, GameplayScript, controls, controlsArr, remainingControls, ControlsButton, control1, control2,
              TimeBar, PauseButton, GearButton, gearF, gearR, handBrakToogle, mirror, mirror_bg, GasFiller,
              Animation_Coins, Animation_TotalCash, sliding_menu, Canvas, doubleCashButton);
    SR_OPTIONAL(s, GameplayScript, Anim_camears, "spare");
    // Cargo props
    SR_FIELDS(s, GameplayScript, drums, drums_reward, woodlogs, woodlogs_reward, sidecollider_1truck,
              sidecollider_2truck, sidecollider_3truck);
    // Scene look
    SR_FIELDS(s, GameplayScript, DaySkyBox, nightSkyBox, rainySkyBox, directionallight_day,
              directionalLight_night);
    SR_OPTIONAL(s, GameplayScript, brakeslights, "found");
    // Sounds
    SR_FIELDS(s, GameplayScript, buttonClickSound, GPSound, GPSound1, GPSound2, LevelCompeleteSound,
              LevelFailSound, brakesound, rainsound, coinssound, warninigSound, checkpointSound, deathsound);
    SR_OPERATIONS(s, GameplayScript, SetControls, DayScene, NightScene, Raining, ShowObjectiveDialog,
                  HideObjectiveDialog, HideControls, okButtonClicked, Wait_for_3rdlevelAnim, LoadingActive,
                  Play_Sliding_menu_anim, pauseButtonClicked, ShowPauseDialog, resumeButtonClicked,
                  HidePauseDialog, homeButtonClicked, restartButtonClicked, VehiclePaused, VehicleResume,
                  HandBrakeOn, HandBrakeOff, PressureBrakeSound, GearButtonClicked, lightshandle, Respawn,
                  changeCamera, ControlSelectedButtonClicked, ShowControls, HideTimeBar, ShowEvadeUI,
                  GameComplete, ShowLevelCompleteDialog, NextButtonClicked,
                  RateUsCliShowLevelCompleteDialogcked, NotNowClicked, DislikeClicked, ShowGameOverDialog,
                  TimeOver, ShowRanOutFuelDialog, GameOver, Gameover_HitMan, WatchVideoClicked_TimeEarn,
                  WatchVideoClicked_GasFilling, WatchVideoClicked_DoubleReward, WatchVideoClicked_CargoFall,
                  RewardedAd, Reward, cross, NotEnoughCashDialgueActive, NotEnoughCashDialgueDeActive);
}

// The constant exists only so that the registration runs during static initialisation; its value
// is not read, hence maybe_unused.
[[maybe_unused]] static const bool kWatchVideoTypeNames = eng::RegisterEnum<GameplayScript::WatchVideoType>(
    {{"TimeReward", GameplayScript::WatchVideoType::TimeReward},
     {"GasReward", GameplayScript::WatchVideoType::GasReward},
     {"DoubleCashReward", GameplayScript::WatchVideoType::DoubleCashReward},
     {"CargoFallReward", GameplayScript::WatchVideoType::CargoFallReward}});
SR_REGISTER_COMPONENT(GameplayScript)

// ---- Helpers ---------------------------------------------------------------------------------

int GameplayScript::LevelIndex(size_t tableSize) const {
    // An empty table gives -1, which callers test before indexing. Otherwise the level is clamped
    // to the table: with 10 entries level 3 gives index 2, level 12 gives 9 and level 0 gives 0.
    if (tableSize == 0) return -1;
    return std::clamp(levelNumber, 1, int(tableSize)) - 1;
}

void GameplayScript::Click() const {
    PlayEffect(buttonClickSound);
}

// Making the body kinematic is how the vehicle is held still. The engine start, hand brake,
// dialogs and level end share this one flag and nothing counts the holders, so the last call wins.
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

// The gauge's fill amount is itself the fuel store; no second number has to be kept in step.
// Without a gauge the tank reads as full.
float GameplayScript::Fuel() const {
    return GasFiller ? float(GasFiller->fillAmount) : 1.f;
}

void GameplayScript::SetFuel(float v) const {
    if (SR_REQUIRE(GasFiller)) GasFiller->fillAmount = v;
}

// ---- Lifecycle -------------------------------------------------------------------------------

void GameplayScript::Awake() {
    gsh = this;
}

void GameplayScript::OnEnable() {
    // The callback captures this, so the token is kept for OnDisable to end the subscription. The
    // event does not say which offer was watched; Reward reads that from RewardType.
    rewardToken_ = eng::AdMediation::Instance().RewardedCompleted.Subscribe([this] { Reward(); });
}

void GameplayScript::OnDisable() {
    eng::AdMediation::Instance().RewardedCompleted.Unsubscribe(rewardToken_);
}

void GameplayScript::Start() {
    SetText(CoinBarText, std::to_string(Cash::Balance()));
    if (!mirror) mirror = eng::GameObject::FindWithTag("mirror");
    Show(mirror, false);
    isForward = true;

    levelNumber = PlayedLevel::Get();
    // A stored hand-over is this level's only when this set-up is its restart; any other start
    // (another level, or this one after the program was closed) begins the mission afresh.
    if (!LevelRestart::Take(levelNumber) && PrefKeys::CheckPointStatus.Get() != 0)
        PrefKeys::CheckPointStatus.Set(0);

    // Hides the levels before the played one, shows that one and stops there, so later entries
    // keep the state the scene gave them.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (int(i) == levelNumber - 1) {
            Show(levels[i], true);
            break;
        }
        Show(levels[i], false);
    }
    // The table holds half the limit: an entry of 90 gives 180 seconds. StoreStars doubles the
    // same entry for its thresholds, so the two places must change together.
    if (int i = LevelIndex(levelTime.size()); i >= 0) totalTime = levelTime[size_t(i)] * 2;
    SetText(TimeText, ToMinuteSeconds(totalTime));  // the limit shows while the objective is read

    // Relies on FinalSelectedBus::Awake having run, since it sets both Sbh and a vehicleNo that
    // the list can serve. With no instance or an index outside the list, BUS keeps the value it
    // already had.
    if (FinalSelectedBus::Sbh) {
        auto& vehicles = FinalSelectedBus::Sbh->Vehicles;
        if (GameConstant::vehicleNo >= 0 && GameConstant::vehicleNo < int(vehicles.size()))
            BUS = vehicles[size_t(GameConstant::vehicleNo)];
    }
    if (int i = LevelIndex(SpownPoint.size()); i >= 0) PlaceBusAt(SpownPoint[size_t(i)].Get());

    IsGameStarted = false;
    // The stored scheme is brought into 1 to 2 before use, and SetControls then writes the
    // corrected value back.
    selectedControls = PrefKeys::SelectedControls.GetClamped(1, 2);
    SetControls();
    isGameComplete = false;
    ShowObjectiveDialog();

    // Chooses light, sky and sound by level number. A number without a case keeps the look the
    // scene was built with.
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
            // After DayScene, because both set the skybox and the rainy one has to be the last.
            Raining();
            break;
        case 5:
            Raining();
            NightScene();
            // NightScene has just replaced the sky that Raining set, so the rainy one is put back;
            // the night light and the night track stay.
            if (rainySkyBox) eng::RenderSettings::SetSkybox(rainySkyBox);
            break;
        default:
            break;
    }

    CustomAnalytics::logDesignEvent("User_Started_LevelNo_" + std::to_string(levelNumber));

    if (vehicleCam) {
        if (auto* cam = vehicleCam->GetComponent<eng::Camera>()) {
            // Little graphics memory brings the far plane in to 250 instead of 600, so less of the
            // scene is drawn. A reading of exactly 257 matches neither test and leaves the
            // camera's own distance.
            const int memory = eng::Device::GraphicsMemorySize();
            if (memory < 257)
                cam->farClipPlane = 250;
            else if (memory > 257)
                cam->farClipPlane = 600;
        }
    }
    // Last, so listeners (the dashboard's day or night lights) see the level as set up.
    LevelEvents::Current().RaiseSetUp();
}

// ---- Set-up operations -----------------------------------------------------------------------

void GameplayScript::SetControls() {
    // Stored first because ShowControls reads the scheme from the preferences, not from this
    // field.
    PrefKeys::SelectedControls.Set(selectedControls);
    if (selectedControls >= 1 && selectedControls <= int(controlsArr.size()))
        Show(controlsArr[size_t(selectedControls - 1)], true);
    // Scheme 2 is the steering wheel and scheme 1 works without it. The button's sprite and the
    // steering mode are set together so that the picture matches the way the vehicle steers.
    if (selectedControls == 2) {
        if (SR_REQUIRE(ControlsButton)) ControlsButton->sprite = control1;
        if (SR_REQUIRE(controlHandling)) controlHandling->steeringWheelMode = true;
    } else if (selectedControls == 1) {
        if (SR_REQUIRE(ControlsButton)) ControlsButton->sprite = control2;
        if (SR_REQUIRE(controlHandling)) controlHandling->steeringWheelMode = false;
    }
}

void GameplayScript::DayScene() {
    GameConstant::sceneChange = 0;
    if (DaySkyBox) eng::RenderSettings::SetSkybox(DaySkyBox);
    Show(directionallight_day, true);
    Show(directionalLight_night, false);
    // No volume is passed, so the source keeps its own; the night track sets 0.18 explicitly.
    PlayBackground(GPSound, GPSound1.name);
}

void GameplayScript::NightScene() {
    GameConstant::sceneChange = 1;
    if (nightSkyBox) eng::RenderSettings::SetSkybox(nightSkyBox);
    Show(directionallight_day, false);
    Show(directionalLight_night, true);
    PlayBackground(GPSound, GPSound2.name, 0.18f);
}

// Adds rain on top of a day or night scene: it changes the sky, the camera effect and the rain
// sound, but neither the lights nor the background track, which DayScene or NightScene must
// supply.
void GameplayScript::Raining() {
    if (rainySkyBox) eng::RenderSettings::SetSkybox(rainySkyBox);
    if (eng::Camera* main = eng::Camera::Main())
        if (auto* rain = main->gameObject().GetComponent<eng::RainEffect>()) rain->SetEnabled(true);
    PlayIgnoringSettings(rainsound);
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

// One button serves the opening objective and the mission dialogs that come later; levelStarted
// tells them apart. The first press keeps the vehicle held, and later presses release it at once.
void GameplayScript::okButtonClicked() {
    Click();
    HideObjectiveDialog();
    if (!levelStarted) {
        levelStarted = true;
        SetBusKinematic(true);    // the dashboard's engine start releases it
        Show(PauseButton, true);  // the clock runs from now, so the level can be paused
    } else {
        SetBusKinematic(false);
        ShowControls();  // a mission's dialog hid them; the engine runs already
    }
    // Set on both paths, because ShowEvadeUI clears it during a level and the clock would
    // otherwise stay stopped after a mission's dialog.
    IsGameStarted = true;
}

// Waits 6.3 seconds, then puts away the third camera object and brings back the canvas with the
// mission text. The dialog is closed by okButtonClicked, which takes its second path if the level
// has already started.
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

// The truck is released at once, while the menu slides out 3 seconds later. The two animator flags
// are switched as a pair so that in and out are not both set.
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
    // Both parts are cut towards zero, not rounded: 125.7 gives 2 minutes and 5 seconds, shown as
    // "2 : 05". The frame that takes the clock just below zero, say to -0.02, still shows "0 :
    // 00".
    const int minutes = int(time / 60.f);
    const int seconds = int(std::fmod(time, 60.f));
    return std::to_string(minutes) + (seconds >= 10 ? " : " : " : 0") + std::to_string(seconds);
}

// The back key and the gear display come before the early return, so they also work while the
// clock stands, for example while the objective is being read.
void GameplayScript::Update() {
    if (eng::Device::BackKeyDown()) pauseButtonClicked();
    ShowGear();
    if (isGameComplete || !IsGameStarted) return;
    const float dt = eng::Time::DeltaTime();
    // At or above zero the clock counts. Below zero there are two cases: if a time reward was
    // already used the level fails at once, otherwise the video offer is shown, and once keeps it
    // from being shown again on the following frames.
    if (totalTime >= 0) {
        // isTimeStoped holds only the clock; the fuel below goes on burning.
        if (!isTimeStoped) totalTime -= dt;
        SetText(TimeText, ToMinuteSeconds(totalTime));
        if (!onceWarning && totalTime < 10) {
            if (TimeText) TimeText->color = eng::Color::Red();
            PlayEffect(warninigSound);
            onceWarning = true;
        }
        // Burns 0.002 of the tank per second, so a full tank lasts 500 seconds.
        SetFuel(Fuel() - 0.002f * dt);
    } else if (isRewardedVideo) {
        TimeOver();
        onceWarning = false;
    } else if (!once) {
        Show(RewardedVideoDialogue, true);
        once = true;
    }
    // Set by cross when the player turns the time offer down, so the failure comes from here on a
    // later frame and not from the button itself.
    if (isTimeEnd) {
        TimeOver();
        onceWarning = false;
    }
    // Only an exact 0 ends the level, so this rests on the fill amount stopping at 0 when the burn
    // would take it lower.
    if (SR_REQUIRE(GasFiller) && Fuel() == 0.f) ShowRanOutFuelDialog();
}

// ---- Pause and the in-level buttons ----------------------------------------------------------

void GameplayScript::pauseButtonClicked() {
    Click();
    // Notes whether driving controls were up, for HidePauseDialog to restore. Skipped while the
    // dialog is already open, so that pressing the back key during a pause does not overwrite the
    // state from before it.
    if (!pauseDialog || !pauseDialog->ActiveSelf()) {
        controlsAtPause_ = false;
        for (auto& c : controls) controlsAtPause_ = controlsAtPause_ || (c && c->ActiveSelf());
    }
    // Time is slowed to a hundredth, not stopped. The scale belongs to the engine and not to this
    // object, so resume, home, restart and Next each set it back to 1.
    eng::Time::SetTimeScale(0.01f);
    ShowPauseDialog();
    LevelEvents::Current().Paused.Raise();
}

void GameplayScript::ShowPauseDialog() {
    Show(pauseDialog, true);
    CustomAnalytics::logDesignEvent("Pause_Button_Clicked");
}

void GameplayScript::resumeButtonClicked() {
    Click();
    eng::Time::SetTimeScale(1);
    HidePauseDialog();
    LevelEvents::Current().Resumed.Raise();
}

void GameplayScript::HidePauseDialog() {
    // The dashboard comes back as it was: before the engine start only the pause button and
    // START ENGINE were up.
    if (controlsAtPause_) ShowControls();
    Show(pauseDialog, false);
}

void GameplayScript::homeButtonClicked() {
    // Going home gives the mission's hand-over up, so the level starts from its beginning next
    // time. Restart leaves the stored value alone.
    PrefKeys::CheckPointStatus.Set(0);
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
    PrefKeys::NextScene.Set(current);
    // Pairs with LevelRestart::Take in Start: the request marks the next set-up as a restart of
    // this level, which lets a stored hand-over survive the reload.
    LevelRestart::Request(levelNumber);
    eng::Scenes::Load(current);
}

void GameplayScript::VehiclePaused() {
    SetBusKinematic(true);
}
void GameplayScript::VehicleResume() {
    SetBusKinematic(false);
}

// The brake holds the vehicle through the kinematic flag, not through wheel forces. On the toggle,
// child 0 is the released picture and child 1 the applied one; with fewer than two children the
// brake still works but the picture stays as it is.
void GameplayScript::HandBrakeOn() {
    PressureBrakeSound();
    SetBusKinematic(true);
    if (SR_REQUIRE(handBrakToogle) && handBrakToogle->transform().ChildCount() >= 2) {
        handBrakToogle->transform().GetChild(0)->gameObject().SetActive(false);
        handBrakToogle->transform().GetChild(1)->gameObject().SetActive(true);
    }
}

void GameplayScript::HandBrakeOff() {
    SetBusKinematic(false);
    if (SR_REQUIRE(handBrakToogle) && handBrakToogle->transform().ChildCount() >= 2) {
        handBrakToogle->transform().GetChild(0)->gameObject().SetActive(true);
        handBrakToogle->transform().GetChild(1)->gameObject().SetActive(false);
    }
}

void GameplayScript::PressureBrakeSound() {
    PlayEffect(brakesound);
}

// Shows reverse when the lever is in reverse, or when a driven vehicle is actually pushing or
// rolling backwards. The margins of -0.05 and -0.5 keep small values around zero from flipping the
// sign back and forth.
void GameplayScript::ShowGear() {
    bool back = !isForward;
    if (auto* vc = BUS ? BUS->GetComponent<eng::VehicleController>() : nullptr; vc && vc->IsDriven())
        back = back || vc->Motor() < -0.05f || vc->ForwardSpeed() < -0.5f;
    const int gear = back ? -1 : 1;
    // Update calls this each frame, so the sprite is assigned only when the gear differs from the
    // one last shown. With no button gearShown_ is left unchanged, and a button assigned later
    // still gets its sprite.
    if (gear == gearShown_ || !GearButton) return;
    GearButton->sprite = back ? gearR : gearF;
    gearShown_ = gear;
}

// The lever only sets a direction: the pedals' sign follows it, and the mirror with its background
// is up only in reverse.
void GameplayScript::GearButtonClicked() {
    isForward = !isForward;
    ShowGear();
    if (SR_REQUIRE(mobileButtonsHandler)) mobileButtonsHandler->pedalDirection = isForward ? 1 : -1;
    Show(mirror, !isForward);
    Show(mirror_bg, !isForward);
}

eng::Routine GameplayScript::lightshandle() {
    Show(brakeslights, true);
    co_await eng::Seconds(0.5);
    Show(brakeslights, false);
}

// The old layout is hidden before the number changes, because SetControls only shows the new one.
// The scheme goes from 1 to 2 and from 2 back to 1.
void GameplayScript::ControlSelectedButtonClicked() {
    Click();
    if (selectedControls >= 1 && selectedControls <= int(controlsArr.size()))
        Show(controlsArr[size_t(selectedControls - 1)], false);
    selectedControls = selectedControls == 2 ? 1 : selectedControls + 1;
    SetControls();
}

void GameplayScript::ShowControls() {
    Show(TimeBar, true);
    // Reads the stored scheme, which SetControls keeps current, and shows only that scheme's
    // group. The remaining controls are common to both schemes.
    const int scheme = PrefKeys::SelectedControls.GetClamped(1, 2);
    if (scheme >= 1 && scheme <= int(controls.size())) Show(controls[size_t(scheme - 1)], true);
    ShowAll(remainingControls, true);
}

void GameplayScript::HideTimeBar() {
    Show(TimeBar, false);
}

// Clearing IsGameStarted makes Update return early, so both time and fuel stand still. The next
// okButtonClicked starts them again.
void GameplayScript::ShowEvadeUI() {
    Show(TimeBar, false);
    IsGameStarted = false;
    Show(PauseButton, false);
}

// The driving camera component is looked up two parents above the camera object. With a shorter
// parent chain, or no such component there, the button does nothing.
void GameplayScript::changeCamera() {
    if (!vehicleCam) return;
    eng::Transform* p = vehicleCam->transform().Parent();
    eng::Transform* gp = p ? p->Parent() : nullptr;
    if (!gp) return;
    if (auto* cam = gp->gameObject().GetComponent<eng::DrivingCamera>()) cam->NextCameraView();
}

// The vehicle being driven: after a hand-over that is no longer the stored vehicle.
void GameplayScript::Respawn() {
    if (!BUS) return;
    if (auto* vc = BUS->GetComponent<eng::VehicleController>()) vc->ResetUpright();
}

// ---- Outcome ---------------------------------------------------------------------------------

// The first report decides the level's outcome, and nothing changes it afterwards: a second
// completion (the filling station entered twice, a zone after the station) would pay again, a
// failed level is not completed, and a completed one is not failed (an offer's count-down, the
// clock of a cut-scene, a hazard's delayed call). A failure after a failure shows its dialog
// again, as hazards expect. The offers go with the decision: they can change nothing now, and
// hiding them ends their count-downs.
bool GameplayScript::Decide(Ending outcome) {
    if (ending_ == Ending::None) {
        ending_ = outcome;
        Show(RewardedVideoDialogue, false);
        Show(RewardedVideoDialogue_cargofall, false);
        Show(NotEnoughCash, false);
        return true;
    }
    // True only for a failure after a failure. TimeOver, GameOver and the others rely on this:
    // they decide the outcome themselves and then call ShowGameOverDialog, which asks again and
    // must be let through.
    return ending_ == Ending::Failed && outcome == Ending::Failed;
}

void GameplayScript::GameComplete() {
    if (!Decide(Ending::Completed)) return;
    // The unlock, the stars, the spent hand-over and the reward (credited as the count-up
    // starts, below) are one commit: a kill keeps all of them or none.
    eng::Prefs::Transaction commit;
    isGameComplete = true;
    // A finished level's hand-over is spent: the next level must not start after its own.
    PrefKeys::CheckPointStatus.Set(0);
    SetBusKinematic(true);
    RepairStoredLevel();
    const int c = levelNumber;
    // Fewer than one open level cannot be: counted as 1, so finishing level 1 opens level 2.
    const int u = PrefKeys::TotalLevelsUnlocked.GetClamped(1, std::numeric_limits<int>::max());
    totalLevelsUnlocked = u;
    // Only the newest open level opens another. With 3 open, finishing level 3 stores 4, while
    // replaying level 2 changes nothing.
    if (c == u) {
        totalLevelsUnlocked = c + 1;
        PrefKeys::TotalLevelsUnlocked.Set(totalLevelsUnlocked);
    }
    // After the unlock, because StoreStars copies the new total into LevelsUnlocked.
    StoreStars();
    StopSound(GPSound);
    PlayEffect(LevelCompeleteSound);
    PlayEffect(buttonClickSound);
    LevelEvents::Current().Completed.Raise();
    // Must stay inside the transaction's scope: the dialog starts CashCalculate, which credits the
    // reward before its first wait.
    ShowLevelCompleteDialog();
}

// With a limit of 180 seconds, 90 or more left earns 3 stars, 45 up to 90 earns 2, and less earns
// 1. A limit of zero or below gives 1, so a finished level has at least one star.
int GameplayScript::StarsFor(float timeLeft, float timeLimit) {
    if (timeLimit > 0 && timeLeft >= timeLimit / 2) return 3;
    if (timeLimit > 0 && timeLeft >= timeLimit / 4) return 2;
    return 1;
}

void GameplayScript::StoreStars() const {
    const int i = LevelIndex(levelTime.size());
    // The limit is rebuilt from the table as in Start. Seconds won through offers are part of
    // totalTime but not of the limit, so they help towards the stars.
    const int stars = StarsFor(totalTime, i >= 0 ? 2 * levelTime[size_t(i)] : 0);
    // A better result replaces a worse one, never the reverse.
    if (stars > PrefKeys::SceneStars.Get(levelNumber)) PrefKeys::SceneStars.Set(levelNumber, stars);
    // Finishing level 10 raises the total to 11, and the clamp keeps this second count at 10.
    PrefKeys::LevelsUnlocked.Set(std::clamp(PrefKeys::TotalLevelsUnlocked.Get(), 1, 10));
}

void GameplayScript::ShowLevelCompleteDialog() {
    HideControls();
    Show(BUS, false);
    CustomAnalytics::logDesignEvent("User_Completed_LevelNo_" + std::to_string(levelNumber));
    StopSound(warninigSound);
    Show(LevelCompleteDialog, true);
    StartCoroutine(CashCalculate());
    // Reads the total after the unlock: finishing level 2 for the first time raises it to 3 and
    // brings up the question. Once AlreadyRated is set it is not asked again.
    if (PrefKeys::AlreadyRated.Get() == 0 && PrefKeys::TotalLevelsUnlocked.Get() % 3 == 0)
        Show(RateUsDialogue, true);
}

namespace {
void PlayAnimationOf(const eng::Ref<eng::GameObject>& g) {
    if (!g) return;
    g->SetActive(true);
    if (auto* a = g->GetComponent<eng::Animation>()) a->Play();
}
// Switches off the listener on the camera rather than the sources one by one, so what was heard
// through it falls silent together.
void SilenceLevel(const eng::Ref<eng::GameObject>& cam) {
    if (!cam) return;
    if (auto* l = cam->GetComponent<eng::AudioListener>()) l->SetEnabled(false);
}

// The display of a count-up from before to after in ten steps: step 10 shows after, also
// when a saturated balance rose by less than the reward.
int CountUpStep(const CashChange& change, int step) {
    // For a balance going from 1000 to 1500, step 3 shows 1150 and step 10 shows 1500. The 64-bit
    // type keeps the difference times the step from overflowing, and for steps up to 10 the result
    // lies between the two balances, so it fits an int again.
    const std::int64_t shown =
        std::int64_t(change.before) + (std::int64_t(change.after) - change.before) * step / 10;
    return int(shown);
}

}  // namespace

// The reward is credited to the stored balance when the count-up starts, so leaving the
// dialog early or a second count-up running alongside cannot lose it; the display counts up to
// the new balance.
eng::Routine GameplayScript::CashCalculate() {
    const CashChange change = Cash::Credit(kLevelReward);
    SetText(totalxpText, std::to_string(change.before));
    co_await eng::Seconds(1);
    int earned = 0;
    PlayEffect(coinssound);
    PlayAnimationOf(Animation_Coins);
    PlayAnimationOf(Animation_TotalCash);
    co_await eng::Seconds(0.1);
    // Two displays run together: xpText counts the reward itself up by tenths, while totalxpText
    // moves from the old balance to the new one.
    for (int step = 1; step <= 10; ++step) {
        earned += kLevelReward / 10;
        SetText(xpText, std::to_string(earned));
        SetText(totalxpText, std::to_string(CountUpStep(change, step)));
        // Waits only between steps, nine times 0.1 seconds, so the coin sound stops as soon as the
        // last figure is up.
        if (step < 10) co_await eng::Seconds(0.1);
    }
    StopSound(coinssound);
    co_await eng::Seconds(1);
    SilenceLevel(vehicleCam);
    SetText(CoinBarText, std::to_string(change.after));
}

void GameplayScript::NextButtonClicked() {
    // The level played, not the stored value: after a stored 11 (played as 10) Next stores 11
    // again and goes to the menu.
    const int next = levelNumber + 1;
    // The next level and the cleared hand-over are stored together; otherwise a kill between the
    // two writes could leave the new level with the old level's mission state.
    eng::Prefs::Transaction commit;
    PrefKeys::CurrentLevel.Set(next);
    PrefKeys::CheckPointStatus.Set(0);
    isGameComplete = false;
    eng::Time::SetTimeScale(1);
    Click();
    // Levels in the chain reuse the same scene, whose Start works out the level to play; past the
    // last chained level the player returns to the menu.
    eng::Scenes::Load(next <= kLastChainedLevel ? "Gameplay" : "MainMenu");
}

void GameplayScript::RateUsCliShowLevelCompleteDialogcked() {
    Click();
    Show(RateUsDialogue, false);
    eng::Device::OpenURL(eng::AdMediation::Instance().RatingPageAddress());
    // Only this answer stores the flag. NotNowClicked and DislikeClicked just close the dialog, so
    // the question can return after a later level.
    PrefKeys::AlreadyRated.Set(1);
}

void GameplayScript::NotNowClicked() {
    Click();
    Show(RateUsDialogue, false);
}

void GameplayScript::DislikeClicked() {
    Click();
    Show(RateUsDialogue, false);
}

// A stored level that does not exist is replaced by the one played once the level ends, so the
// menus and Next carry on from a real level.
void GameplayScript::RepairStoredLevel() {
    const int stored = PrefKeys::CurrentLevel.Get();
    // Clamp returns a valid number unchanged, so only a level outside the range is rewritten: a
    // stored 11, played as 10, becomes 10.
    if (stored != PlayedLevel::Clamp(stored)) PrefKeys::CurrentLevel.Set(levelNumber);
}

// The common end of the failure paths, which can also be called directly. It asks Decide itself,
// so a completed level is left alone in either case.
void GameplayScript::ShowGameOverDialog() {
    if (!Decide(Ending::Failed)) return;
    isGameComplete = true;
    RepairStoredLevel();
    StopSound(GPSound);
    LevelEvents::Current().Failed.Raise();  // the vehicle's engine sounds fall silent
    CustomAnalytics::logDesignEvent("User_Failed_LevelNo_" + std::to_string(levelNumber));
    PlayEffect(LevelFailSound);
    HideControls();
    Show(BUS, false);
    Show(LevelFailDialog, true);
    // The flag is read once and cleared, so the message does not carry over to the next failure.
    if (PrefKeys::HitWithMan.Get() == 1) {
        SetText(GameOverText, "You dropped your cargo or you ran over somebody !!!");
        PrefKeys::HitWithMan.Set(0);
    }
}

void GameplayScript::TimeOver() {
    if (!Decide(Ending::Failed)) return;
    StopSound(GPSound);
    PlayEffect(LevelFailSound);
    isGameComplete = true;
    ShowGameOverDialog();
    // After ShowGameOverDialog, which may have written the cargo message into the same text; here
    // the time-out message has to win.
    SetText(GameOverText, "Time Over!!!");
    StopSound(warninigSound);
}

void GameplayScript::Gameover_HitMan() {
    if (!Decide(Ending::Failed)) return;
    StopSound(GPSound);
    PlayEffect(LevelFailSound);
    isGameComplete = true;
    ShowGameOverDialog();
    StopSound(warninigSound);
    SetText(GameOverText, "You Hit A Man!!!");
}

void GameplayScript::GameOver() {
    if (!Decide(Ending::Failed)) return;
    isGameComplete = true;
    ShowGameOverDialog();
    StopSound(warninigSound);
}

// Called from Update when the tank is empty. Setting isGameComplete makes Update return early from
// the next frame on, so this does not repeat.
void GameplayScript::ShowRanOutFuelDialog() {
    if (!Decide(Ending::Failed)) return;
    isGameComplete = true;
    ShowGameOverDialog();
}

// ---- Rewarded offers -------------------------------------------------------------------------

void GameplayScript::WatchVideoFor(WatchVideoType reward) {
    // Recorded before the ad is requested, because the completion event carries no offer and
    // Reward reads this field. Nothing is granted here, so an ad that does not complete gives
    // nothing.
    RewardType = reward;
    StopSound(warninigSound);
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
    // Double cash belongs to a completed level and pays once; every other reward belongs to a
    // level still being played.
    if (RewardType == WatchVideoType::DoubleCashReward) {
        if (!HasCompleted() || doubleCashPaid_) return;
        doubleCashPaid_ = true;
        // The button goes as soon as the reward is accepted, and doubleCashPaid_ above turns away
        // a second completion event.
        Show(doubleCashButton, false);
    } else if (HasEnded()) {
        return;
    }
    switch (RewardType) {
        case WatchVideoType::TimeReward:
            isTimeEnd = false;
            // The offer appears once the clock is just below zero, so -0.02 becomes 79.98 and
            // Update goes back to counting.
            totalTime += 80;
            if (TimeText) TimeText->color = eng::Color::White();
            Show(RewardedVideoDialogue, false);
            VehicleResume();
            // Marks the one extension as used: when the clock runs out again, Update fails the
            // level without a second offer.
            isRewardedVideo = true;
            CustomAnalytics::logDesignEvent("RewardedVideo_To_EarnTime");
            break;
        case WatchVideoType::GasReward:
            Show(NotEnoughCash, false);
            // Sets the level of the tank and does not add to it. At the burn rate in Update, 0.7
            // lasts 350 seconds.
            SetFuel(0.7f);
            CustomAnalytics::logDesignEvent("RewardedVideo_To_GasFilling");
            break;
        case WatchVideoType::DoubleCashReward:
            StartCoroutine(CashCalculate_double());
            CustomAnalytics::logDesignEvent("RewardedVideo_To_DoubleCash");
            break;
        case WatchVideoType::CargoFallReward:
            // The level 3 point is the default place for a revival; level 8 then moves the vehicle
            // on to its own. Each of these two levels also shows its own replacement cargo.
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
    // Only leaves a mark; Update sees it and calls TimeOver, so turning the offer down ends the
    // level through the same path as a time-out.
    isTimeEnd = true;
}

void GameplayScript::NotEnoughCashDialgueActive() {
    if (HasEnded()) return;  // nothing to refuel for
    Show(NotEnoughCash, true);
}
void GameplayScript::NotEnoughCashDialgueDeActive() {
    Show(NotEnoughCash, false);
}

// Credits the same reward a second time, which is what doubles it. As in CashCalculate the balance
// changes before the first wait and the display follows, but xpText is left as it is.
eng::Routine GameplayScript::CashCalculate_double() {
    const CashChange change = Cash::Credit(kLevelReward);
    co_await eng::Seconds(1);
    PlayEffect(coinssound);
    PlayAnimationOf(Animation_TotalCash);
    co_await eng::Seconds(0.1);
    for (int step = 1; step <= 10; ++step) {
        SetText(totalxpText, std::to_string(CountUpStep(change, step)));
        if (step < 10) co_await eng::Seconds(0.1);
    }
    StopSound(coinssound);
    co_await eng::Seconds(1);
    SilenceLevel(vehicleCam);
}

// ---- Hand-over ----------------------------------------------------------------------------

void GameplayScript::HandOverTo(eng::GameObject* vehicle) {
    if (!vehicle) return;
    // Kept before BUS changes, because the arrow has to be found in the old vehicle's tree.
    eng::GameObject* old = BUS.Get();
    // From here on the gear display, hand brake, respawn and the hiding at the level's end act on
    // the new vehicle.
    BUS = vehicle;
    auto* cam = vehicleCam ? vehicleCam->GetComponent<eng::DrivingCamera>() : nullptr;
    // If the camera object does not carry the component itself, the scene is searched for it.
    // Should that find none either, the vehicle's controller is told to take control directly.
    if (!cam) cam = gameObject().GetEngine().FindObjectOfType<eng::DrivingCamera>();  // the rig above it
    if (cam)
        cam->SetCameraTarget(vehicle);
    else if (auto* vc = vehicle->GetComponent<eng::VehicleController>())
        vc->TakeControl();
    // The guidance arrow rides on whichever vehicle is driven.
    if (eng::GameObject* arrow = FindTaggedInTree(old, "arrow"))
        arrow->transform().SetParent(&vehicle->transform(), false);
    // The brake lights are the new vehicle's from now on.
    if (eng::Transform* brakes = vehicle->transform().Find("Lights/BrakeLights"))
        brakeslights = &brakes->gameObject();
    eng::Log::Info("GameplayScript: the level goes on with '" + vehicle->Name() + "'");
}
