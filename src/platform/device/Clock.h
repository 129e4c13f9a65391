#pragma once
// The local date and time the game asks for. The device uses the system clock; tests install a
// ManualClock.
#include <cstdint>

#include "platform/device/DateTime.h"

namespace eng {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
    // Local wall clock minus UTC at the given moment (daylight saving may differ from now).
    virtual std::int64_t UtcOffsetAt(std::int64_t utcTicks) const = 0;
};

}  // namespace eng
