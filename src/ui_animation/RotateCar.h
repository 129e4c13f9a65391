#pragma once
// 25 degrees per second of game time about its own vertical axis: a showroom car on its turntable.
#include "platform/core/Engine.h"

class RotateCar : public eng::Behaviour {
  public:
    static void Describe(eng::Schema<RotateCar>& s);
    void Update() override;
};
