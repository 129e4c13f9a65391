#pragma once
// A clock that stands still until told otherwise (tests): a fixed local offset, moved by hand.
#include "platform/device/Clock.h"

namespace eng {

class ManualClock : public Clock {
  public:
    ManualClock() = default;
    // At the given local wall-clock time, with local = UTC + offsetHours.
    ManualClock(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                double offsetHours = 0) {
        offset_ = std::int64_t(offsetHours * 3600.0) * DateTime::TicksPerSecond;
        utc_ = DateTime::FromCalendar(year, month, day, hour, minute, second) - offset_;
    }

    DateTime Now() const override { return DateTime{utc_, offset_}; }
    std::int64_t UtcOffsetAt(std::int64_t) const override { return offset_; }

    void SetUtcTicks(std::int64_t ticks) { utc_ = ticks; }
    void SetOffsetHours(double hours) { offset_ = std::int64_t(hours * 3600.0) * DateTime::TicksPerSecond; }
    void AdvanceSeconds(double seconds) { utc_ += std::int64_t(seconds * double(DateTime::TicksPerSecond)); }
    void AdvanceHours(double hours) { AdvanceSeconds(hours * 3600.0); }

  private:
    std::int64_t utc_ = DateTime::UnixEpochTicks;
    std::int64_t offset_ = 0;
};

}  // namespace eng
