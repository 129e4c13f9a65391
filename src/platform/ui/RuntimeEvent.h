#pragma once
// An Event held by a component for listeners added in code. A copy of the component (an
// Instantiate) starts with no listeners: they belong to the original's callers.
#include "platform/core/Event.h"

namespace eng {

template <class... Args>
class RuntimeEvent : public Event<Args...> {
  public:
    RuntimeEvent() = default;
    RuntimeEvent(const RuntimeEvent&) : Event<Args...>() {}
    RuntimeEvent& operator=(const RuntimeEvent&) { return *this; }
};

}  // namespace eng
