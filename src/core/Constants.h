#pragma once
// The daily bonus's stored keys and their accessors. The key names are used exactly as they
// are, trailing underscores included.
#include <string>

#include "core/PrefKeys.h"

class Constants {
  public:
    static inline const std::string DAILY_BONUS_DONT_SHOW_AGAIN{PrefKeys::DailyBonusDontShowAgain.name};
    static inline const std::string DAILY_BONUS_NUMBER{PrefKeys::DailyBonusNumber.name};
    static inline const std::string DAILY_BONUS_LAST_TIME{PrefKeys::DailyBonusLastTime.name};

    // 1 = a card may be offered, 0 = wait (despite the name).
    static int GetDailyBonusDontShowAgain();  // default 1
    static void SetDailyBonusDontShowAgain(int value);
    // Index (from 0) of the next card to claim.
    static int GetDailyBonusNumber();  // default 0
    static void SetDailyBonusNumber(int value);
    // Decimal text of the 64-bit moment of the last claim; empty when none.
    static std::string GetDailyBonusLastTime();
    static void SetDailyBonusLastTime(const std::string& value);
};
