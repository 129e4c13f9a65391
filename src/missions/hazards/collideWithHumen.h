#pragma once
// A pedestrian zone: entering it fails the level at once with the pedestrian-or-cargo text.
#include "platform/core/Engine.h"

class GameplayScript;

class collideWithHumen : public eng::Behaviour {
  public:
    eng::Ref<GameplayScript> GPScript;

    static void Describe(eng::Schema<collideWithHumen>& s);
    void OnTriggerEnter(eng::Collider& other) override;
};
