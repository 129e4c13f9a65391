#pragma once
// Turns its own object as fast as the physical wheel on that same object rolls: the wheel's
// mesh sits below it and spins with it. The engine's wheel keeps its suspension along the
// body's up, so the spinning object does not tilt it.
#include "platform/core/Engine.h"

class rotateWheel : public eng::Behaviour {
  public:
    static void Describe(eng::Schema<rotateWheel>& s);
    void Update() override;
};
