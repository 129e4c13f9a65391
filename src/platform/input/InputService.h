#pragma once
// Gives the input module its place in the frame: every engine starts with one, which releases
// everything when the engine is made and clears the frame's transitions (keys down this frame,
// taps, pointer presses) once the frame is over, suspended frames included.
#include "platform/core/Engine.h"

namespace eng {

class InputService : public Service {
  public:
    InputService();
    void FrameDone() override;
};

}  // namespace eng
