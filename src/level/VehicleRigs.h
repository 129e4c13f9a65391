#pragma once
// The mission rigs every drivable vehicle of the gameplay scene needs (the guidance arrow, the
// troop seats, the cargo), kept once in the scene and moved onto the chosen vehicle when the
// scene is made: rig i goes under that vehicle's child mounts[i] (its root when the vehicle
// has no such child), keeping its local pose. The rigs wait in a hidden holder so that their
// colliders join the vehicle's body as they are shown. The level controller's "truck" (the
// body it releases) and its brake lights become the chosen vehicle's too. Comes after FinalSelectedBus on its
// object.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class VehicleRigs : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::GameObject>> rigs;
    std::vector<std::string> mounts;  // child paths in the vehicle, one per rig

    static void Describe(eng::Schema<VehicleRigs>& s);
    void Awake() override;
    void Start() override;

    // Moves the rigs onto this vehicle now.
    void MountOn(eng::GameObject& vehicle);
};
