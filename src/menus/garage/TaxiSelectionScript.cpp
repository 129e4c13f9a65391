/*
 * Runs the garage screen, where the player browses a row of vehicles, buys locked ones, earns cash
 * from a video and goes on to the level. selectedBusNum ties it together: the arrows change it and
 * slide the row, and CheckForUnlock then shows either the select button or the lock and price.
 * isMovingBus holds the arrows back from the start of a slide until the tween calls
 * updateBusMovingFlag. Ownership, cash and the chosen vehicle are kept in PrefKeys.
 */
#include "menus/garage/TaxiSelectionScript.h"

#include <algorithm>

#include "core/Cash.h"
#include "core/Describe.h"
#include "core/PlayedLevel.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "core/SoundGates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/packages/tween/Tweens.h"
#include "platform/scene/Scenes.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsUtility.h"

void TaxiSelectionScript::Describe(eng::Schema<TaxiSelectionScript>& s) {
    SR_FIELDS(s, TaxiSelectionScript, buses, rightButton, leftButton, loading, lockedImg, XPText, costText,
              cost, buttonClickSound, SSsound, SelectButton, vehiclestuff, VehicleScreen, LSSScreen,
              currentLevel, totalLevelsUnlocked, selectedlevel, isMovingBus, selectedBusNum);
    SR_OPERATIONS(s, TaxiSelectionScript, VideoButtonClicked, onRewardedVideoAdShown, SelectButtonClicked,
                  BackButtonClicked, LeftNavButton_OnClick, RightNavButton_OnClick, BuyButtonClicked,
                  ShowSelectedBus, CheckForUnlock, updateBusMovingFlag);
}
SR_REGISTER_COMPONENT(TaxiSelectionScript)

namespace {
void SetImageOn(const eng::Ref<eng::GameObject>& g, bool on) {
    if (!g) return;
    if (auto* img = g->GetComponent<eng::Image>()) img->SetEnabled(on);
}
}  // namespace

void TaxiSelectionScript::ShowBalance(const std::string& amount) {
    SetText(XPText, "$ " + amount);
}

void TaxiSelectionScript::Awake() {
    // This screen grants no starting balance: the stored cash is the player's own.
    PrefKeys::Bus.Set(1, 1);
    // Vehicle 1 has just been marked as owned, so even a first run has a vehicle to select.
    selectedBusNum = PrefKeys::SelectedBus.GetClamped(1, kVehicles);
    // At either end of the row, the arrow that would lead past it is hidden.
    if (selectedBusNum == 1)
        SetImageOn(leftButton, false);
    else if (selectedBusNum == kVehicles)
        SetImageOn(rightButton, false);
    PlayBackground(SSsound);
}

void TaxiSelectionScript::OnEnable() {
    video_.Listen(RewardedRequest::PaysOn::Shown, [this] { onRewardedVideoAdShown(); });
}

// Pairs with OnEnable, so a garage that is not on screen does not listen for the video.
void TaxiSelectionScript::OnDisable() {
    video_.StopListening();
}

void TaxiSelectionScript::Start() {
    std::tie(currentLevel, totalLevelsUnlocked, selectedlevel) = PlayedLevel::MenuProgress();
    ShowBalance(eng::Format::N0(std::int64_t(Cash::Balance())));
    ShowSelectedBus();
}

void TaxiSelectionScript::ShowSelectedBus() {
    // Vehicles stand 10 units apart: vehicle 1 needs no shift, vehicle 3 needs 10 - 30 = -20. The
    // move is relative, so it counts on the row standing at vehicle 1.
    MoveRow(10.f - 10.f * float(selectedBusNum));
    CheckForUnlock();
}

void TaxiSelectionScript::MoveRow(float x) {
    // With no row there is no tween to clear the flag at its end, and the arrows would stay
    // blocked.
    if (!SR_REQUIRE(buses)) {
        isMovingBus = false;
        return;
    }
    // A new move replaces one still running (the garage opened again mid-slide), which would
    // otherwise go on from the new start and leave the row between two vehicles.
    eng::Tweens::Kill(buses->transform());
    // The callback is given by name, so the text must match the method as listed in Describe.
    eng::Tweens::MoveBy(buses->transform(), {x, 0, 0}, 1).OnComplete(gameObject(), "updateBusMovingFlag");
}

void TaxiSelectionScript::updateBusMovingFlag() {
    isMovingBus = false;
}

void TaxiSelectionScript::CheckForUnlock() {
    const int n = selectedBusNum;
    if (PrefKeys::Bus.Get(n) != 0) {
        Hide(lockedImg);
        Show(SelectButton);
        SetText(costText, "");
        // Browsing to an owned vehicle is enough to store it as the choice; a locked one leaves
        // the earlier choice in place.
        PrefKeys::SelectedBus.Set(n);
    } else {
        Show(lockedImg);
        Hide(SelectButton);
        if (n >= 1 && n <= int(cost.size()))
            SetText(costText,
                    "Use $ " + eng::Format::N0(std::int64_t(cost[size_t(n - 1)])) + " to unlock this Bus");
    }
}

void TaxiSelectionScript::LeftNavButton_OnClick() {
    PlayEffect(buttonClickSound);
    if (isMovingBus || selectedBusNum <= 1) return;
    // Set before MoveRow, which clears it again when there is no row to move.
    isMovingBus = true;
    MoveRow(10);
    // Both tests use the number from before the step: leaving vehicle 2 leads to the first one,
    // and leaving the last one brings the right arrow back.
    if (selectedBusNum == 2) SetImageOn(leftButton, false);
    if (selectedBusNum == kVehicles) SetImageOn(rightButton, true);
    --selectedBusNum;
    CheckForUnlock();
}

void TaxiSelectionScript::RightNavButton_OnClick() {
    PlayEffect(buttonClickSound);
    if (isMovingBus || selectedBusNum >= kVehicles) return;
    isMovingBus = true;
    // The row moves left to bring the next vehicle in, the opposite of the left arrow's +10.
    MoveRow(-10);
    if (selectedBusNum == kVehicles - 1) SetImageOn(rightButton, false);
    if (selectedBusNum == 1) SetImageOn(leftButton, true);
    ++selectedBusNum;
    CheckForUnlock();
}

void TaxiSelectionScript::BuyButtonClicked() {
    const int n = selectedBusNum;
    if (n < 1 || n > int(cost.size())) return;
    const int p = cost[size_t(n - 1)];
    const int b = PrefKeys::XP.Get();
    // A balance equal to the price is enough and leaves 0; with less, the tap does nothing.
    if (b < p) return;
    eng::Prefs::Transaction commit;  // paid and owned together, or neither
    PrefKeys::XP.Set(b - p);
    ShowBalance(std::to_string(b - p));
    Hide(lockedImg);
    Show(SelectButton);
    PrefKeys::Bus.Set(n, 1);
    // Runs after the vehicle is marked as owned, so it takes the owned branch, clears the price
    // and stores this vehicle as the choice.
    CheckForUnlock();
}

void TaxiSelectionScript::VideoButtonClicked() {
    video_.Ask();
}

void TaxiSelectionScript::onRewardedVideoAdShown() {
    if (!video_.Answer()) return;  // one video, one reward: only the screen that asked pays
    Cash::Credit(300);
    ShowBalance(eng::Format::N0(std::int64_t(Cash::Balance())));
}

void TaxiSelectionScript::SelectButtonClicked() {
    PlayEffect(buttonClickSound);
    // selectedlevel counts from 0 and the unlocked total from 1: index 4 needs at least 5 unlocked
    // levels.
    if (totalLevelsUnlocked >= selectedlevel + 1) {
        Show(loading);
        eng::Scenes::Load("GamePlay");
    }
}

// Nothing is saved here, because CheckForUnlock has already stored the last owned vehicle shown.
void TaxiSelectionScript::BackButtonClicked() {
    PlayEffect(buttonClickSound);
    Show(LSSScreen);
    Hide(vehiclestuff);
    Hide(VehicleScreen);
}
