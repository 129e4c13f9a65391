#pragma once
// The machine's real-time clock and time zone.
#include "platform/device/Clock.h"

namespace eng {

class SystemClock : public Clock {
  public:
    DateTime Now() const override;
    std::int64_t UtcOffsetAt(std::int64_t utcTicks) const override;
};

}  // namespace eng
