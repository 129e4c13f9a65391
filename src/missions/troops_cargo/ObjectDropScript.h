#pragma once
// Fails the level when its object (a load on the vehicle) touches an obstacle.
#include "platform/core/Engine.h"

class ObjectDropScript : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> objectDrop;  // carries the audio source played on the touch

    static void Describe(eng::Schema<ObjectDropScript>& s);
    void OnTriggerEnter(eng::Collider& other) override;
    void LevelComplete();
};
