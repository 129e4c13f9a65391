/*
 * Converts between 100-nanosecond tick counts and calendar fields with integer arithmetic alone.
 * Both directions pass through a whole-day number counted from 0001-01-01, and the two day
 * routines are inverses of each other, built on 400-year eras of 146097 days. Inside them a year
 * starts on 1 March, so the leap day comes last and one formula covers the uneven month lengths.
 */
#include "platform/device/DateTime.h"

#include <algorithm>

namespace eng {
namespace {

// Days since 0001-01-01 for a proleptic Gregorian date, and back (H. Hinnant's civil algorithms,
// shifted from 1970 to year 1).
constexpr std::int64_t kDaysFromYear1To1970 = 719'162;

std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February belong to the March-based year before, so 2024-02-29 becomes zero-based
    // day 365 of year 2023.
    y -= m <= 2;
    // Rounds down instead of toward zero, which keeps yoe in 0..399 for negative years too.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468 + kDaysFromYear1To1970;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    std::int64_t z = days - kDaysFromYear1To1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the March start: months 1 and 2 lie in the next civil year.
    year = int(std::int64_t(yoe) + era * 400 + (month <= 2));
}

constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

}  // namespace

CalendarTime DateTime::ToCalendar(std::int64_t ticks) {
    // Clamping first keeps the quotients and remainders below from going negative.
    ticks = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    CalendarTime c;
    const std::int64_t days = ticks / TicksPerDay;
    std::int64_t rest = ticks % TicksPerDay;
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = int(rest / (3600 * TicksPerSecond));
    rest %= 3600 * TicksPerSecond;
    c.minute = int(rest / (60 * TicksPerSecond));
    rest %= 60 * TicksPerSecond;
    c.second = int(rest / TicksPerSecond);
    c.millisecond = int(rest % TicksPerSecond / TicksPerMillisecond);
    c.dayOfWeek = int((days + 1) % 7);  // 0001-01-01 was a Monday
    return c;
}

std::int64_t DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                    int millisecond) {
    const std::int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day));
    // The time fields are only scaled and summed, so hour 24 gives midnight of the next day.
    return days * TicksPerDay + ((std::int64_t(hour) * 60 + minute) * 60 + second) * TicksPerSecond +
           std::int64_t(millisecond) * TicksPerMillisecond;
}

}  // namespace eng
