/*
 * Drives the main menu scene: it switches between the menu, level and vehicle screens, applies the
 * settings, pays for videos and runs the garage. Progress, cash and owned vehicles live in stored
 * keys, from which the fields and texts are refreshed. A level button stores the level and sets up
 * the garage, the arrows move through the vehicles, and the select button loads the gameplay
 * scene. In the garage selectedBusNum is the vehicle in view, and CheckForUnlock has to follow a
 * change of it so that lock, price and buttons match.
 */
#include "menus/main_menu/MainMenuScript.h"

#include <algorithm>
#include <cmath>

#include "core/Cash.h"
#include "core/Describe.h"
#include "core/GameConstant.h"
#include "core/PlayedLevel.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "core/SoundGates.h"
#include "core/Utilss.h"
#include "menus/dialogs/MenuLinks.h"
#include "menus/garage/StatesHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/packages/tween/Tweens.h"
#include "platform/render/Material.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scenes.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsUtility.h"
#include "services/CustomAnalytics.h"

// Awake points this at its own instance, so a menu that wakes later takes the place of an earlier
// one.
eng::Ref<MainMenuScript> MainMenuScript::mms;

void MainMenuScript::Describe(eng::Schema<MainMenuScript>& s) {
    SR_FIELDS(s, MainMenuScript, AllXpText, remainingTimeText, ShowExitAd, PlayButton, SettingButton,
              RateButton, RateDialog, SettingDialogue, buttonClickSound, whooshsound, MMSound, soundOn,
              soundOff, musicOn, musicOff, MainMenuScreen, LSSScreen, VehicleScreen, vehiclestuff, Locks,
              currentLevel, totalLevelsUnlocked, selectedlevel, loading, XPText, qualitySettingTick);
    SR_FIELDS(s, MainMenuScript, vehicleNames, vehicleNameText, busSpacing);
    SR_FIELDS(s, MainMenuScript, buses, leftButton, rightButton, lockedImg, SelectButton, costText, cost,
              states, Acceleration, Speed, Strength, Handling, notEnoughDialogue, recomendedText, scrollSound,
              isMovingBus, selectedBusNum);
    SR_OPERATIONS(
        s, MainMenuScript, PlayButtonClicked, LevelButtonClicked, GarageButtonClickedMM, GarageButtonClicked,
        BackButtonClicked, SettingButtonClicked, HideDialogue, ExitButtonClicked, SoundFunction,
        musicFunction, setQualitySettings_Manually, RateDialogueActive, RatebuttonClicked,
        NotNowButtonClicked, neverButtonClicked, HideRateDialog, ShowRateDialog, HideAll, ShowAll,
        MoreAppsButtonClicked, moreButtonClicked, privacyLink, aboutUsButtonClicked, HideaboutUsButtonClicked,
        ClickSound, WatchVideoButtonForLevel, WatchVideoButtonForXP, watchVideo, WatchVideoReward,
        StartWatchVideo, videoAdShownLevel, onRewardedVideoXp, UpdateAllXpTexts, Cash_UI_Update,
        CheckBusAwake, VehiclePrefsCheck, LeftNavButton_OnClick, RightNavButton_OnClick, updateBusMovingFlag,
        CheckForUnlock, BuyButtonClicked, VideoButtonClicked, SelectButtonClicked);
}
SR_REGISTER_COMPONENT(MainMenuScript)

namespace {
std::string CashText() {
    return eng::Format::N0(std::int64_t(PrefKeys::XP.Get()));
}
// The navigation buttons are switched off by their image, which also stops their touches.
// An arrow at the end of the row goes, icon and all: a lone icon looked like a fault.
void SetImageOn(const eng::Ref<eng::GameObject>& g, bool on) {
    if (!g) return;
    if (auto* img = g->GetComponent<eng::Image>()) img->SetEnabled(on);
    for (auto* t : g->GetComponentsInChildren<eng::Text>(true)) t->SetEnabled(on);
}
}  // namespace

void MainMenuScript::Click() const {
    PlayEffect(buttonClickSound);
}

// ---- Lifecycle -------------------------------------------------------------------------------

void MainMenuScript::Awake() {
    UpdateAllXpTexts();
    mms = this;
    // A stored value other than 0 or 1 leaves the sound flag as it was, whereas music is on for
    // any nonzero value.
    const int sound = PrefKeys::Sound.Get();
    if (sound == 1)
        PlayerPrefTags::isSoundOn = true;
    else if (sound == 0)
        PlayerPrefTags::isSoundOn = false;
    PlayerPrefTags::isMusicOn = PrefKeys::Music.Get() != 0;
    PlayBackground(MMSound);
    Show(soundOn, PlayerPrefTags::isSoundOn);
    Show(soundOff, !PlayerPrefTags::isSoundOn);
    Show(musicOn, PlayerPrefTags::isMusicOn);
    Show(musicOff, !PlayerPrefTags::isMusicOn);
    Show(MainMenuScreen);
    Hide(LSSScreen);
}

void MainMenuScript::OnEnable() {
    // Here the reward waits until the video is completed; the level selection panel pays as soon
    // as it is shown.
    video_.Listen(RewardedRequest::PaysOn::Completed, [this] { WatchVideoReward(); });
}

void MainMenuScript::OnDisable() {
    // The callback captures this object, so it is withdrawn while the menu is disabled.
    video_.StopListening();
}

void MainMenuScript::Start() {
    // The order of the tied fields must follow the order in which MenuProgress returns its values.
    std::tie(currentLevel, totalLevelsUnlocked, selectedlevel) = PlayedLevel::MenuProgress();
    HideLocks(totalLevelsUnlocked);
}

void MainMenuScript::Update() {
    if (eng::Material* sky = eng::RenderSettings::Skybox())
        sky->SetFloat("_Rotation", eng::Time::RealtimeSinceStartup());
    if (Utilss::isBackKeyPressed()) Show(ShowExitAd);
}

void MainMenuScript::HideLocks(int count) {
    // A count of 3 hides elements 0 to 2, and a count outside the list is cut to its bounds. Locks
    // are only hidden here, so a lower count later does not bring one back.
    const int n = std::clamp(count, 0, int(Locks.size()));
    for (int i = 0; i < n; ++i) Hide(Locks[size_t(i)]);
}

// ---- Navigation ------------------------------------------------------------------------------

void MainMenuScript::PlayButtonClicked() {
    Click();
    Show(LSSScreen);
    Hide(MainMenuScreen);
}

void MainMenuScript::LevelButtonClicked(int levelno) {
    eng::Prefs::Transaction commit;  // the level, vehicle 1 owned and selected
    Click();
    selectedlevel = levelno;
    PrefKeys::CurrentLevel.Set(levelno);
    Show(vehiclestuff);
    Show(VehicleScreen);
    // Puts the row back to its starting place, to match the two setup calls below, which set
    // selectedBusNum to 1.
    if (SR_REQUIRE(buses)) buses->transform().SetLocalPosition({0, 1, 90});
    Hide(LSSScreen);
    CheckBusAwake();
    VehiclePrefsCheck();
}

void MainMenuScript::GarageButtonClickedMM() {
    PlayButtonClicked();
    // Passes through the level screen in one go: the call above shows it and this one hides it
    // again. The clamp turns a stored 0 into level 1 and a number above kLevels into kLevels.
    LevelButtonClicked(std::clamp(PrefKeys::TotalLevelsUnlocked.Get(), 1, kLevels));
}

void MainMenuScript::GarageButtonClicked() {
    Click();
    Show(vehiclestuff);
    Show(VehicleScreen);
    Hide(MainMenuScreen);
    // Never set up yet (no level button pressed): set it up now rather than show vehicle 0.
    if (selectedBusNum < 1) {
        if (SR_REQUIRE(buses)) buses->transform().SetLocalPosition({0, 1, 90});
        CheckBusAwake();
        VehiclePrefsCheck();
    }
}

void MainMenuScript::BackButtonClicked() {
    Click();
    Show(MainMenuScreen);
    Hide(LSSScreen);
    Hide(vehiclestuff);
    Hide(VehicleScreen);
}

void MainMenuScript::ExitButtonClicked() {
    Click();
    Show(ShowExitAd);
}

void MainMenuScript::SettingButtonClicked() {
    Click();
    Show(SettingDialogue);
}

void MainMenuScript::HideDialogue(eng::GameObject* obj) {
    Click();
    if (obj) obj->SetActive(false);
}

// ---- Settings --------------------------------------------------------------------------------

void MainMenuScript::SoundFunction() {
    if (PlayerPrefTags::isSoundOn) {
        Hide(soundOn);
        Show(soundOff);
        StopSound(MMSound);
        PlayerPrefTags::isSoundOn = false;
        PrefKeys::Sound.Set(0);
    } else {
        Show(soundOn);
        Hide(soundOff);
        // Raised before PlayBackground, so that the flag already says on when the music source is
        // started.
        PlayerPrefTags::isSoundOn = true;
        PlayBackground(MMSound);
        PrefKeys::Sound.Set(1);
    }
}

void MainMenuScript::musicFunction() {
    if (PlayerPrefTags::isMusicOn) {
        PlayerPrefTags::isMusicOn = false;
        Hide(musicOn);
        Show(musicOff);
        PrefKeys::Music.Set(0);
    } else {
        Show(musicOn);
        Hide(musicOff);
        PlayerPrefTags::isMusicOn = true;
        PrefKeys::Music.Set(1);
    }
}

void MainMenuScript::setQualitySettings_Manually(int settingsNumber) {
    Click();
    const int levels = int(eng::QualitySettings::Levels().size());
    // Levels count from 0, so with three of them 0, 1 and 2 pass. A refused number changes neither
    // the quality nor the ticks.
    if (settingsNumber < 0 || settingsNumber >= levels) {
        eng::Log::Warning("Quality level " + std::to_string(settingsNumber) +
                          " does not exist; keeping level " +
                          std::to_string(eng::QualitySettings::GetQualityLevel()));
        return;
    }
    eng::QualitySettings::SetQualityLevel(settingsNumber, false);
    ::HideAll(qualitySettingTick);
    // A level beyond the end of the tick list is still applied, but no tick is shown for it.
    if (settingsNumber < int(qualitySettingTick.size())) Show(qualitySettingTick[size_t(settingsNumber)]);
}

// ---- Rate and links --------------------------------------------------------------------------

void MainMenuScript::RateDialogueActive() {
    Click();
    Show(RateDialog);
}

void MainMenuScript::RatebuttonClicked() {
    Click();
    // Stored at the tap, before the page opens, so it records that the player went there and not
    // that a rating was given.
    PrefKeys::AlreadyRated.Set(1);
    CustomAnalytics::logDesignEvent("RateUsMenu");
    MenuLinks::Open(eng::AdMediation::Instance().RatingPageAddress());
}

void MainMenuScript::NotNowButtonClicked() {
    Click();
    HideRateDialog();
}

void MainMenuScript::neverButtonClicked() {
    Click();
    HideRateDialog();
}

void MainMenuScript::HideRateDialog() {
    // Brings back the play and settings buttons that HideAll takes away.
    ShowAll();
    Hide(RateDialog);
}

void MainMenuScript::ShowRateDialog() {
    HideAll();
}

void MainMenuScript::HideAll() {
    Hide(PlayButton);
    Hide(SettingButton);
}

void MainMenuScript::ShowAll() {
    Show(PlayButton);
    Show(SettingButton);
}

void MainMenuScript::MoreAppsButtonClicked() {
    Click();
    MenuLinks::Open(eng::AdMediation::Instance().MoreGamesAddress());
}

void MainMenuScript::moreButtonClicked() {
    MoreAppsButtonClicked();
}

void MainMenuScript::privacyLink() {
    MenuLinks::Open(MenuLinks::privacyPolicy);
}

void MainMenuScript::aboutUsButtonClicked() {
    Click();
}

void MainMenuScript::HideaboutUsButtonClicked() {
    Click();
}

void MainMenuScript::ClickSound() {
    PlayIgnoringSettings(buttonClickSound);
}

// ---- Videos ----------------------------------------------------------------------------------

void MainMenuScript::WatchVideoButtonForLevel() {
    // StartWatchVideo reads this flag when the video is completed to choose between a level and
    // cash. It is set before asking, so it is in place whenever the answer comes.
    GameConstant::isWatchVedioLevel = true;
    watchVideo();
}

void MainMenuScript::WatchVideoButtonForXP() {
    GameConstant::isWatchVedioLevel = false;
    watchVideo();
}

void MainMenuScript::watchVideo() {
    video_.Ask();
}

void MainMenuScript::WatchVideoReward() {
    // Only a video this menu asked for pays here: one video, one reward.
    if (!video_.Answer()) return;
    StartWatchVideo();
}

void MainMenuScript::StartWatchVideo() {
    if (GameConstant::isWatchVedioLevel)
        videoAdShownLevel();
    else
        onRewardedVideoXp();
}

void MainMenuScript::videoAdShownLevel() {
    eng::Prefs::Transaction commit;
    GameConstant::isWatchVedioLevel = true;
    const int total = PrefKeys::TotalLevelsUnlocked.Get();
    if (total < kLevels) {
        // A total of 4 gives n = 5: the locks of levels 1 to 5 go and both keys take 5. A negative
        // total counts as 0, so level 1 opens. At kLevels the keys are left alone and just the
        // locks are hidden.
        const int n = std::max(total, 0) + 1;
        HideLocks(n);
        PrefKeys::TotalLevelsUnlocked.Set(n);
        PrefKeys::LevelsUnlocked.Set(n);  // the star display follows the open levels
        totalLevelsUnlocked = n;
    } else {
        HideLocks(kLevels);
    }
    Show(LSSScreen);
}

void MainMenuScript::onRewardedVideoXp() {
    GameConstant::isWatchVedioLevel = false;
    // The credit comes first because both refreshes below read the cash back from its key.
    Cash::Credit(300);
    Cash_UI_Update();
    UpdateAllXpTexts();
}

void MainMenuScript::UpdateAllXpTexts() {
    // Built once, so the texts in the list all show the same reading of the cash.
    const std::string t = CashText();
    for (auto& text : AllXpText) SetText(text, t);
}

void MainMenuScript::Cash_UI_Update() {
    SetText(XPText, CashText());
}

// ---- Garage ----------------------------------------------------------------------------------

void MainMenuScript::MoveRow(float x) {
    if (!SR_REQUIRE(buses)) {
        // Without a row there is no tween whose end would clear the flag, and the arrows would
        // stay blocked.
        isMovingBus = false;
        return;
    }
    // A new move replaces one still running (the garage opened again mid-slide), which would
    // otherwise go on from the new start and leave the row between two vehicles.
    eng::Tweens::Kill(buses->transform());
    // The move is relative to where the row stands. Its end calls the method by name, so renaming
    // updateBusMovingFlag means changing this string as well.
    eng::Tweens::MoveBy(buses->transform(), {x, 0, 0}, 1).OnComplete(gameObject(), "updateBusMovingFlag");
}

void MainMenuScript::CheckBusAwake() {
    // Vehicle 1 is marked as owned at each setup, so the garage opens on one that can be selected
    // without paying.
    PrefKeys::Bus.Set(1, 1);
    Hide(lockedImg);
    selectedBusNum = 1;
    SetImageOn(leftButton, false);
}

void MainMenuScript::VehiclePrefsCheck() {
    std::tie(currentLevel, totalLevelsUnlocked, selectedlevel) = PlayedLevel::MenuProgress();
    Cash_UI_Update();
    selectedBusNum = 1;
    // With selectedBusNum at 1 the distance is busSpacing - busSpacing * 1 = 0, so the row stays
    // where the caller has just put it. The move still runs, and its end clears isMovingBus if an
    // earlier slide was cut short.
    MoveRow(busSpacing - busSpacing * float(selectedBusNum));
    CheckForUnlock();
}

void MainMenuScript::LeftNavButton_OnClick() {
    Click();
    // Taps during a slide are dropped: a relative move started halfway would leave the row between
    // two vehicles.
    if (isMovingBus || selectedBusNum <= 1) return;
    // Set before MoveRow, which clears it again if there is no row; the other order would leave it
    // set.
    isMovingBus = true;
    MoveRow(busSpacing);
    --selectedBusNum;
    PlayIgnoringSettings(scrollSound);
    CheckForUnlock();
}

void MainMenuScript::RightNavButton_OnClick() {
    Click();
    if (isMovingBus || selectedBusNum >= kVehicles) return;
    isMovingBus = true;
    // The row moves against the selection: with a spacing of 20, going from vehicle 1 to 2 shifts
    // it by -20, and the left arrow adds the 20 back.
    MoveRow(-busSpacing);
    ++selectedBusNum;
    PlayIgnoringSettings(scrollSound);
    CheckForUnlock();
}

void MainMenuScript::updateBusMovingFlag() {
    // Reached when the tween from MoveRow ends; from here on the arrows take taps again.
    isMovingBus = false;
}

// Redraws the garage for the vehicle in view. An owned vehicle is also stored as the selected one,
// so scrolling to it is enough to choose it; a locked one leaves the earlier stored choice in
// place.
void MainMenuScript::CheckForUnlock() {
    const int n = selectedBusNum;
    if (n < 1) return;
    if (PrefKeys::Bus.Get(n) != 0) {
        Hide(lockedImg);
        Show(SelectButton);
        SetText(costText, "0");
        PrefKeys::SelectedBus.Set(n);
    } else {
        Show(lockedImg);
        Hide(SelectButton);
        // Vehicles count from 1 and prices from 0, so vehicle 3 reads cost[2]. The size test keeps
        // a short price list from being read past its end.
        if (n <= int(cost.size())) SetText(costText, eng::Format::N0(std::int64_t(cost[size_t(n - 1)])));
    }
    if (n <= int(states.size()) && states[size_t(n - 1)]) {
        if (auto* st = states[size_t(n - 1)]->GetComponent<StatesHandler>()) {
            // The four bars move side by side over the next frames, each from its present fill. A
            // bar that is not set ends its routine at once.
            StartCoroutine(FillToAmount(Acceleration.Get(), st->accelaration));
            StartCoroutine(FillToAmount(Speed.Get(), st->speed));
            StartCoroutine(FillToAmount(Strength.Get(), st->sterngth));
            StartCoroutine(FillToAmount(Handling.Get(), st->handling));
        }
    }
    // The left arrow goes at vehicle 1 and the right one at kVehicles, the same limits at which
    // the click handlers refuse to move.
    SetImageOn(leftButton, n != 1);
    SetImageOn(rightButton, n != kVehicles);
    Hide(recomendedText);
    SetText(vehicleNameText, n <= int(vehicleNames.size()) ? vehicleNames[size_t(n - 1)] : std::string());
}

void MainMenuScript::BuyButtonClicked() {
    const int n = selectedBusNum;
    // Checked before the price is read, because n - 1 would otherwise index outside the list.
    if (n < 1 || n > int(cost.size())) {
        eng::Log::Warning("Vehicle " + std::to_string(n) + " has no price; nothing bought");
        return;
    }
    const int p = cost[size_t(n - 1)];
    const int b = PrefKeys::XP.Get();
    // The price, the vehicle and its selection are one commit: never paid and not owned.
    eng::Prefs::Transaction commit;
    // A balance equal to the price is enough: 300 in cash buys a vehicle at 300 and leaves 0. With
    // 299 the dialogue is shown and nothing is taken.
    if (b < p) {
        Show(notEnoughDialogue);
    } else {
        PrefKeys::XP.Set(b - p);
        SetText(XPText, std::to_string(b - p));
        Hide(lockedImg);
        Show(SelectButton);
        PrefKeys::Bus.Set(n, 1);
    }
    // Runs while the transaction is open, so the new selection joins the purchase. After a refusal
    // it draws the locked state again.
    CheckForUnlock();
}

void MainMenuScript::VideoButtonClicked() {
    video_.Ask();
    CustomAnalytics::logDesignEvent("Rewarded_Video");
}

void MainMenuScript::SelectButtonClicked() {
    Click();
    // With three levels open, level 3 starts and level 4 gets no further than the click.
    if (totalLevelsUnlocked >= selectedlevel) {
        Show(loading);
        eng::Scenes::Load("GamePlay");
    }
}

// Moves a bar towards a value by a tenth of the distance per frame: from 0.2 to 0.7 the step is
// 0.05. It stops once the fill is within 0.025 of the target, so a short move may end before its
// tenth step. The 20 rounds are an upper limit.
eng::Routine MainMenuScript::FillToAmount(eng::Image* img, float desiredVal) {
    if (!img) co_return;
    eng::Ref<eng::Image> bar = img;
    const float s = bar->fillAmount;
    float c = s;
    const float step = std::fabs(desiredVal - c) / 10.f;
    // A target outside 0..1 is met at the nearest end, where the clamped fill stops.
    const float target = std::clamp(desiredVal, 0.f, 1.f);
    for (int i = 0; i < 20; ++i) {
        // Tested each round, since the image may be gone after the wait for the next frame.
        if (!bar) co_return;
        c = desiredVal > s ? c + step : c - step;
        bar->fillAmount = c;
        // The fill is read back because c can run past the end of the range. From 0 to a desired
        // 1.5 the step is 0.15; the seventh makes c 1.05 while the fill stays at 1, which meets
        // the target and ends the routine.
        const float f = bar->fillAmount;
        if (desiredVal >= s && target - f < 0.025f) co_return;
        if (desiredVal < s && f - target < 0.025f) co_return;
        co_await eng::NextFrame();
    }
}
