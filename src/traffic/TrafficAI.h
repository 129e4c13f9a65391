#pragma once
// A traffic vehicle's guard: a trigger volume on the vehicle itself. The player vehicle coming
// in stops the vehicle's waypoint mover at once; it moves on half a second after the player
// has gone, and not while the player came back in that half second. An army jeep (first wheel
// tagged "tyre") spins its wheels while it drives.
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class WaypointMover;
}

class TrafficAI : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::GameObject>> wheels;  // elements 0 to 3 are spun
    bool isInTrigger = false;                       // the player vehicle is inside the volume
    bool TyreJeep = false;                          // wheels[0] is tagged "tyre"

    static void Describe(eng::Schema<TrafficAI>& s);
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

  private:
    eng::Routine WaitForTraffic();
};
