#pragma once
// Turns its object about its local x axis at 200 degrees per second (a display wheel).
#include "platform/core/Engine.h"

class WheelRotate : public eng::Behaviour {
  public:
    static void Describe(eng::Schema<WheelRotate>& s);
    void Update() override;
};
