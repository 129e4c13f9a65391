#pragma once
// On each piece of cargo: touching a surface tagged "cargofall" means it lies on the ground.
// The first fall of a level offers a revive by video, a fall after the revive fails the level.
#include "platform/core/Engine.h"

class CargoFallScript : public eng::Behaviour {
  public:
    static void Describe(eng::Schema<CargoFallScript>& s);
    void OnCollisionEnter(eng::Collision& c) override;
    void levelFail();
    void WatchVideo_CargoFall();

    static constexpr int kLastTruck = 3;  // vehicles up to this one are frozen for the offer
};
