#pragma once
// What an interface component implements to take pointers (buttons, the steering wheel). The
// event system sends a press to the first handler on the topmost hit element or above it, and
// keeps sending that pointer's drags and its release to the same handler.
#include "platform/core/Math.h"

namespace eng {

class Canvas;

struct PointerEvent {
    int pointerId = 0;         // 0 = mouse, else a touch finger
    Vector2 position{0};       // screen pixels, origin top left
    Vector2 pressPosition{0};  // where the pointer went down
    Vector2 delta{0};          // movement since the last event of this pointer
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}   // the held pointer moved
    virtual void OnPointerUp(const PointerEvent&) {}     // wherever the pointer is released
    virtual void OnPointerClick(const PointerEvent&) {}  // released over the same handler
};

}  // namespace eng
