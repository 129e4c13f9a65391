#pragma once
// The daily bonus panel of the main menu: one card a day, cash or a free vehicle; due 24 hours
// after the last claim, until 48 hours after it; later the series starts again; after the last
// card it is over.
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class Text;
}

enum class BonusType { Coins = 0, CarUnlock = 1 };

struct Bonus {
    BonusType bonusType = BonusType::Coins;
    int integer = 0;  // the cash for Coins, the vehicle number for CarUnlock
    eng::Ref<eng::GameObject> bonusButton;
    static void Describe(eng::Schema<Bonus>& s);
};

class DailyBonus : public eng::Behaviour {
  public:
    eng::Ref<eng::Text> XPText;
    eng::Ref<eng::Text> tapHint;  // says which card to tap, or when the next one opens
    eng::Ref<eng::GameObject> dailyBonusUIObject, crossButton;
    std::vector<eng::Ref<eng::Text>> remainingDaysText;
    std::vector<Bonus> dailyBonuses;
    int currentBonus = -1;  // the card on offer; -1 while none is

    static void Describe(eng::Schema<DailyBonus>& s);
    void Start() override;
    void GiveBonus(int bonusID);
    void DailyBonusToggle(bool value);

    eng::Routine StartTheProcess();
    eng::Routine DelayedDailyBonus();
    void ShowTimerWithNextBonus(int bonusNumber);
    void SetupBonus(int bonusNumber);
    void ResetDailyBonus();
    void ArrangeCurrentBonus();
    void SetColor(int index, const eng::Color& color);
};
