/*
 * Reads the machine's real-time clock as ticks and asks the C library for the local offset at a
 * given moment, so summer and winter dates can each get their own.
 */
#include "platform/device/SystemClock.h"

#include <ctime>

namespace eng {

DateTime SystemClock::Now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    DateTime d;
    d.utcTicks =
        DateTime::UnixEpochTicks + std::int64_t(ts.tv_sec) * DateTime::TicksPerSecond + ts.tv_nsec / 100;
    d.utcOffsetTicks = UtcOffsetAt(d.utcTicks);
    return d;
}

std::int64_t SystemClock::UtcOffsetAt(std::int64_t utcTicks) const {
    std::int64_t ticks = utcTicks - DateTime::UnixEpochTicks;
    // Floor division, so moments before 1970 land in the right second.
    std::int64_t seconds = ticks / DateTime::TicksPerSecond - (ticks % DateTime::TicksPerSecond < 0 ? 1 : 0);
    // One tick before 1970 gives 0 - 1, second -1, not second 0.
    std::time_t t = std::time_t(seconds);
    std::tm local{};
    // A moment the library cannot convert is given offset 0, as if local time were UTC.
    if (!localtime_r(&t, &local)) return 0;
    return std::int64_t(local.tm_gmtoff) * DateTime::TicksPerSecond;
}

}  // namespace eng
