#pragma once
// Turns the wheel mesh `wheel` as fast as the physical wheel on this object rolls.
#include "platform/core/Engine.h"

class RotateWheelByWheelBody : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> wheel;  // the mesh to turn

    static void Describe(eng::Schema<RotateWheelByWheelBody>& s);
    void Update() override;
};
