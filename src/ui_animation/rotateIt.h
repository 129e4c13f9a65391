#pragma once
// Turns its object about its own vertical axis by speed x 45 degrees every frame, whatever the
// frame's length, so the rate follows the frame rate (a decoration, not a clock).
#include "platform/core/Engine.h"

class rotateIt : public eng::Behaviour {
  public:
    float speed = 0;

    static void Describe(eng::Schema<rotateIt>& s);
    void Update() override;
};
