/*
 * Forwards each daily bonus getter and setter to its PrefKeys entry. Nothing is cached,
 * range-checked or parsed here, so callers get the stored value as it is and must interpret the
 * time text themselves.
 */
#include "core/Constants.h"

#include "core/PrefKeys.h"

int Constants::GetDailyBonusDontShowAgain() {
    return PrefKeys::DailyBonusDontShowAgain.Get();
}
void Constants::SetDailyBonusDontShowAgain(int value) {
    PrefKeys::DailyBonusDontShowAgain.Set(value);
}
int Constants::GetDailyBonusNumber() {
    return PrefKeys::DailyBonusNumber.Get();
}
void Constants::SetDailyBonusNumber(int value) {
    PrefKeys::DailyBonusNumber.Set(value);
}
std::string Constants::GetDailyBonusLastTime() {
    return PrefKeys::DailyBonusLastTime.Get();
}
void Constants::SetDailyBonusLastTime(const std::string& value) {
    PrefKeys::DailyBonusLastTime.Set(value);
}
