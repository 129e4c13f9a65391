#include "core/Constants.h"

#include "platform/store/Prefs.h"

int Constants::GetDailyBonusDontShowAgain() {
    return eng::Prefs::GetInt(DAILY_BONUS_DONT_SHOW_AGAIN, 1);
}
void Constants::SetDailyBonusDontShowAgain(int value) {
    eng::Prefs::SetInt(DAILY_BONUS_DONT_SHOW_AGAIN, value);
}
int Constants::GetDailyBonusNumber() {
    return eng::Prefs::GetInt(DAILY_BONUS_NUMBER, 0);
}
void Constants::SetDailyBonusNumber(int value) {
    eng::Prefs::SetInt(DAILY_BONUS_NUMBER, value);
}
std::string Constants::GetDailyBonusLastTime() {
    return eng::Prefs::GetString(DAILY_BONUS_LAST_TIME);
}
void Constants::SetDailyBonusLastTime(const std::string& value) {
    eng::Prefs::SetString(DAILY_BONUS_LAST_TIME, value);
}
