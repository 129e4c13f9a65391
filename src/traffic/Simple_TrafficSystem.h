#pragma once
// A traffic vehicle's stop zone: a trigger volume on a child of the vehicle. The player vehicle
// entering it holds the wheels at once and stops the vehicle's waypoint mover half a second
// later; leaving lets the wheels go at once and moves on two seconds later. Every entry and exit
// has its own timer, and none is ever cancelled.
#include <vector>

#include "platform/core/Engine.h"

class moveTyre;
namespace eng {
class WaypointMover;
}

class Simple_TrafficSystem : public eng::Behaviour {
  public:
    std::vector<eng::Ref<moveTyre>> handler;  // the vehicle's wheels

    static void Describe(eng::Schema<Simple_TrafficSystem>& s);
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

  private:
    static bool IsPlayer(const eng::Collider& other);
    eng::WaypointMover* Mover() const;  // on the parent object
    void HoldWheels(bool held);
    eng::Routine PauseLater();
    eng::Routine ResumeLater();
};
