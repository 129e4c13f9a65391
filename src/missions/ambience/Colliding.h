#pragma once
// Plays the bump sound (the object named "Colliding") when its body hits an obstacle.
#include "platform/core/Engine.h"

class Colliding : public eng::Behaviour {
  public:
    static void Describe(eng::Schema<Colliding>& s);
    void OnCollisionEnter(eng::Collision& c) override;
};
