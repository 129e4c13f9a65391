#pragma once
// The early trigger of a landslide stretch: the vehicle coming near shows the stones.
#include "platform/core/Engine.h"

class LandSlindingTriger : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> stones;

    static void Describe(eng::Schema<LandSlindingTriger>& s);
    void OnTriggerEnter(eng::Collider& other) override;
};
