#pragma once
// A traffic vehicle's wheel: spins at 250 degrees per second unless its stop zone holds it.
#include "platform/core/Engine.h"

class moveTyre : public eng::Behaviour {
  public:
    bool tyres = false;  // true while the wheel is held still

    static void Describe(eng::Schema<moveTyre>& s);
    void Awake() override { tyres = false; }
    void Update() override;
};
