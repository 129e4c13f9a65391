#pragma once
// A moment as 100-nanosecond ticks since 00:00 on 1 January of year 1 (proleptic Gregorian),
// with the local offset in force at that moment, and its calendar fields.
#include <cstdint>

namespace eng {

struct CalendarTime {
    int year = 1;         // 1..9999
    int month = 1;        // 1..12
    int day = 1;          // 1..31
    int hour = 0;         // 0..23
    int minute = 0;       // 0..59
    int second = 0;       // 0..59
    int millisecond = 0;  // 0..999
    int dayOfWeek = 1;    // 0 = Sunday .. 6 = Saturday
};

struct DateTime {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00

    std::int64_t utcTicks = 0;        // the moment, in UTC
    std::int64_t utcOffsetTicks = 0;  // local wall clock minus UTC at that moment

    std::int64_t LocalTicks() const { return utcTicks + utcOffsetTicks; }
    CalendarTime Local() const { return ToCalendar(LocalTicks()); }
    CalendarTime Utc() const { return ToCalendar(utcTicks); }

    // Ticks <-> calendar fields (no time zone involved). Out-of-range ticks clamp to years 1..9999.
    static CalendarTime ToCalendar(std::int64_t ticks);
    static std::int64_t FromCalendar(int year, int month, int day, int hour = 0, int minute = 0,
                                     int second = 0, int millisecond = 0);
};

}  // namespace eng
