/*
 * Runs the daily bonus series. Start launches StartTheProcess, which takes the whole days since
 * the last claim from TimeManagement and offers a card through SetupBonus, shows the waiting
 * state, or restarts the series. GiveBonus pays the offered card, stores the claim time and the
 * next card, has the clock measure again and runs StartTheProcess once more. The stored card
 * number, claim time and DontShowAgain flag carry the state from one run to the next; a flag of 1
 * is what permits an offer.
 */
#include "menus/bonus/DailyBonus.h"

#include <algorithm>

#include "core/Cash.h"
#include "core/Constants.h"
#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "core/ShowHide.h"
#include "core/SoundGates.h"
#include "menus/bonus/TimeManagement.h"
#include "menus/main_menu/MainMenuScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/device/Device.h"
#include "platform/packages/tween/Tweens.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void Bonus::Describe(eng::Schema<Bonus>& s) {
    SR_FIELDS(s, Bonus, bonusType, integer, bonusButton);
}

void DailyBonus::Describe(eng::Schema<DailyBonus>& s) {
    SR_FIELDS(s, DailyBonus, XPText, tapHint, dailyBonusUIObject, crossButton, remainingDaysText,
              dailyBonuses, currentBonus);
    SR_OPERATIONS(s, DailyBonus, GiveBonus, DailyBonusToggle, StartTheProcess, DelayedDailyBonus,
                  ShowTimerWithNextBonus, SetupBonus, ResetDailyBonus, ArrangeCurrentBonus);
}
[[maybe_unused]] static const bool kBonusTypeNames =
    eng::RegisterEnum<BonusType>({{"Coins", BonusType::Coins}, {"CarUnlock", BonusType::CarUnlock}});
SR_REGISTER_COMPONENT(DailyBonus)

namespace {
// A missing clock counts as zero days, the same answer as a claim made less than a day ago.
int Days() {
    return TimeManagement::instance ? TimeManagement::instance->WholeDays() : 0;
}
// The sound is passed as a pointer to member, so it is read only once the menu is known to exist.
void MenuSound(eng::Ref<eng::AudioSource> MainMenuScript::*which, bool gated) {
    MainMenuScript* m = MainMenuScript::mms.Get();
    if (!m) return;
    if (gated)
        PlayEffect(m->*which);
    else
        PlayIgnoringSettings(m->*which);
}
eng::Button* ButtonOf(const Bonus& b) {
    return b.bonusButton ? b.bonusButton->GetComponent<eng::Button>() : nullptr;
}
// The cards before this one were collected: each shows its mark.
void MarkClaimed(const std::vector<Bonus>& cards, int before) {
    // Marks from this number on are switched off as well, which clears the old ones when the
    // series restarts. With before = 2, cards 0 and 1 are marked and card 2 is not.
    for (int k = 0; k < int(cards.size()); ++k)
        if (cards[size_t(k)].bonusButton)
            if (eng::Transform* mark = cards[size_t(k)].bonusButton->transform().Find("Claimed"))
                mark->gameObject().SetActive(k < before);
}
}  // namespace

void DailyBonus::Start() {
    StartCoroutine(StartTheProcess());
}

eng::Routine DailyBonus::StartTheProcess() {
    SetText(XPText, eng::Format::N0(std::int64_t(Cash::Balance())));
    co_await eng::Seconds(1);
    const int d = Days();
    // With no claim stored this waiting state may be set first; a frame after SetupBonus,
    // ArrangeCurrentBonus replaces its marks, hint and button states.
    if (d == 0) ShowTimerWithNextBonus(Constants::GetDailyBonusNumber());
    if (Constants::GetDailyBonusDontShowAgain() == 1) {
        // Without a readable claim the series begins at card 0, whatever number is stored.
        // Otherwise the age decides: 30 hours give d = 1 and the stored card, 50 hours give d = 2
        // and a restart.
        if (!TimeManagement::LastClaim())
            SetupBonus(0);
        else if (d == 1)
            SetupBonus(Constants::GetDailyBonusNumber());
        else if (d >= 2)
            ResetDailyBonus();
    } else if (d == 0) {
        ShowTimerWithNextBonus(Constants::GetDailyBonusNumber());
    }
}

void DailyBonus::ShowTimerWithNextBonus(int bonusNumber) {
    Show(crossButton);
    MarkClaimed(dailyBonuses, bonusNumber);
    SetText(tapHint, "THE NEXT CARD OPENS WHEN ITS TIMER RUNS OUT");
    for (auto& b : dailyBonuses)
        if (auto* button = ButtonOf(b)) button->SetInteractable(false);
    const int cards = int(dailyBonuses.size());
    if (MainMenuScript* m = MainMenuScript::mms.Get()) {
        const int texts = int(m->remainingTimeText.size());
        // Card 0 has no timer text, so text i - 1 belongs to card i. With bonusNumber = 2 the
        // parent of text 1 is shown and the others are hidden.
        for (int i = 1; i < cards && i - 1 < texts; ++i) {
            auto& t = m->remainingTimeText[size_t(i - 1)];
            if (!t) continue;
            if (eng::Transform* parent = t->transform().Parent())
                parent->gameObject().SetActive(bonusNumber == i);
        }
    }
    // The clamp keeps the result between 0 and the number of cards whatever is stored; seven cards
    // with 2 stored give 5.
    const std::string left = std::to_string(cards - PrefKeys::DailyBonusNumber.GetClamped(0, cards));
    for (auto& t : remainingDaysText) SetText(t, left);
}

void DailyBonus::SetupBonus(int bonusNumber) {
    const int cards = int(dailyBonuses.size());
    if (cards == 0) return;
    if (bonusNumber < 0 || bonusNumber >= cards) {
        // A number past the list falls back to its nearest end: 9 with seven cards offers card 6.
        const int fixed = std::clamp(bonusNumber, 0, cards - 1);
        eng::Log::Warning("Daily bonus card " + std::to_string(bonusNumber) +
                          " does not exist; offering card " + std::to_string(fixed));
        bonusNumber = fixed;
    }
    // Must be set before the coroutine arranges the cards, because ArrangeCurrentBonus and
    // GiveBonus both go by it.
    currentBonus = bonusNumber;
    const std::string left = std::to_string(cards - bonusNumber - 1);
    for (auto& t : remainingDaysText) SetText(t, left);
    StartCoroutine(DelayedDailyBonus());
}

eng::Routine DailyBonus::DelayedDailyBonus() {
    co_await eng::NextFrame();
    Show(dailyBonusUIObject);
    MenuSound(&MainMenuScript::whooshsound, true);
    ArrangeCurrentBonus();
}

void DailyBonus::ArrangeCurrentBonus() {
    MarkClaimed(dailyBonuses, currentBonus);
    SetText(tapHint, "TAP THE GLOWING CARD TO COLLECT TODAY'S BONUS");
    for (int k = 0; k < int(dailyBonuses.size()); ++k) {
        const bool current = k == currentBonus;
        if (auto* button = ButtonOf(dailyBonuses[size_t(k)])) button->SetInteractable(current);
        SetColor(k, current ? eng::Color{1, 1, 1, 1} : eng::Color{1, 1, 1, 0.67f});
        if (current && dailyBonuses[size_t(k)].bonusButton) {
            eng::Transform& t = dailyBonuses[size_t(k)].bonusButton->transform();
            // The -1 repeats the tween without end, and Yoyo runs it back and forth, so a card of
            // scale 1 swings between 1 and 1.1.
            eng::Tweens::Scale(t, t.LocalScale() * 1.1f, 1).SetLoops(-1, eng::LoopType::Yoyo);
        }
    }
}

void DailyBonus::SetColor(int index, const eng::Color& color) {
    if (index < 0 || index >= int(dailyBonuses.size()) || !dailyBonuses[size_t(index)].bonusButton) return;
    // The colour is assigned rather than multiplied, so it replaces whatever tint these images
    // had.
    for (auto* img : dailyBonuses[size_t(index)].bonusButton->GetComponentsInChildren<eng::Image>(true))
        img->color = color;
}

// Deleting the claim makes the new StartTheProcess run take its no-claim branch and offer card 0.
// The flag is left at 1, since that branch is not reached without it.
void DailyBonus::ResetDailyBonus() {
    eng::Prefs::Transaction commit;
    Constants::SetDailyBonusNumber(0);
    PrefKeys::DailyBonusLastTime.Delete();
    StartCoroutine(StartTheProcess());
}

void DailyBonus::GiveBonus(int bonusID) {
    // After a claim currentBonus is -1, so a second tap on the same card fails the comparison; the
    // range checks also stop a bonusID of -1, which would match it.
    if (bonusID != currentBonus || bonusID < 0 || bonusID >= int(dailyBonuses.size())) {
        eng::Log::Warning("Daily bonus card " + std::to_string(bonusID) + " is not on offer; nothing given");
        return;
    }
    MenuSound(&MainMenuScript::buttonClickSound, false);
    // The card's pay and the series moving on are one commit: a card is never paid twice nor
    // paid without the series advancing.
    eng::Prefs::Transaction commit;
    const Bonus& b = dailyBonuses[size_t(bonusID)];
    if (b.bonusType == BonusType::Coins) {
        Cash::Credit(b.integer);
        SetText(XPText, eng::Format::N0(std::int64_t(Cash::Balance())));
        if (MainMenuScript* m = MainMenuScript::mms.Get()) m->UpdateAllXpTexts();
    } else if (b.integer >= 1) {
        // Ownership is a 1 stored under the vehicle's number, the same entry the garage reads in
        // CheckForUnlock.
        PrefKeys::Bus.Set(b.integer, 1);
    } else {
        eng::Log::Warning("Daily bonus card " + std::to_string(bonusID) + " names no vehicle");
    }
    if (auto* button = ButtonOf(b)) button->SetInteractable(false);
    currentBonus = -1;
    // Withdraws the permission to offer a card until GetTheTimeDifference finds that a whole day
    // has passed.
    Constants::SetDailyBonusDontShowAgain(0);
    Constants::SetDailyBonusLastTime(TimeManagement::Encode(eng::Device::Now()));
    // After the last card the claim time is removed instead of the number advancing. With no claim
    // to measure from, the day count stays 0 and the flag is not raised again.
    if (bonusID + 1 < int(dailyBonuses.size()))
        Constants::SetDailyBonusNumber(bonusID + 1);
    else
        PrefKeys::DailyBonusLastTime.Delete();
    // Has to come after the claim time is stored and before StartTheProcess: it brings the day
    // count back to 0, where the old count would still be that of the previous claim.
    if (TimeManagement::instance) TimeManagement::instance->GetTheTimeDifference();
    StartCoroutine(StartTheProcess());
    Hide(dailyBonusUIObject);
}

void DailyBonus::DailyBonusToggle(bool value) {
    MenuSound(&MainMenuScript::buttonClickSound, false);
    Show(dailyBonusUIObject, value);
}
