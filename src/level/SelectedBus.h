#pragma once
// The three-vehicle variant of the vehicle list, for a scene that carries three bodies.
#include <vector>

#include "platform/core/Engine.h"

class SelectedBus : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> Bus1, Bus2, Bus3;
    std::vector<eng::Ref<eng::GameObject>> ExtraWheels;    // meshes hidden for vehicle 2
    std::vector<eng::Ref<eng::GameObject>> ColliderType1;  // colliders of body type 1
    std::vector<eng::Ref<eng::GameObject>> ColliderType2;  // colliders of body type 2

    static void Describe(eng::Schema<SelectedBus>& s);
    void Start() override;
};
