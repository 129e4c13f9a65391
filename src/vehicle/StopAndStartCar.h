#pragma once
// Holds a parked vehicle's physics body still until the player has closed the level's
// objective dialog, then lets it go, once.
#include "platform/core/Engine.h"

class StopAndStartCar : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> car;  // the vehicle to hold and release
    bool gameStarted = false;       // true once the vehicle was released

    static void Describe(eng::Schema<StopAndStartCar>& s);
    void Start() override;
    void Update() override;
};
