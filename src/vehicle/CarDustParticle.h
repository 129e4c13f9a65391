#pragma once
// Two dust effects shown while the player vehicle is fast.
#include "platform/core/Engine.h"

class CarDustParticle : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> p1, p2;

    static void Describe(eng::Schema<CarDustParticle>& s);
    void Update() override;
};
