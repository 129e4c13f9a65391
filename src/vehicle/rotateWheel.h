#pragma once
// Turns its own object (a wheel mesh) as fast as the physical wheel on the same object rolls.
#include "platform/core/Engine.h"

class rotateWheel : public eng::Behaviour {
  public:
    static void Describe(eng::Schema<rotateWheel>& s);
    void Update() override;
};
