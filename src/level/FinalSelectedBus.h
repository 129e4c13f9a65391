#pragma once
// The gameplay scene's list of drivable vehicles; shows the stored one when the scene is made.
#include <vector>

#include "platform/core/Engine.h"

class FinalSelectedBus : public eng::Behaviour {
  public:
    static eng::Ref<FinalSelectedBus> Sbh;  // the live instance; empty once it is destroyed

    std::vector<eng::Ref<eng::GameObject>> Vehicles;  // indexed by vehicle number; entry 0 unused
    eng::Ref<eng::GameObject> vehicleCam;             // the driving camera

    static void Describe(eng::Schema<FinalSelectedBus>& s);
    void Awake() override;
};
