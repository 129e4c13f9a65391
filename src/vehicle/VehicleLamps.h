#pragma once
// The rear lamps of a driven vehicle, from what its controller does: the brake lights while it
// brakes, the reversing lights while it drives backwards. It switches a lamp only when its own
// reading changes, so the level's brake button may show the brake lights too.
#include "platform/core/Engine.h"

class VehicleLamps : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> brakeLights, reverseLights;

    static void Describe(eng::Schema<VehicleLamps>& s);
    void Update() override;
    void OnDisable() override;

  private:
    int braking_ = -1, reversing_ = -1;  // last shown state; -1 before the first frame
};
