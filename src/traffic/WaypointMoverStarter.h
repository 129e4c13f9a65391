#pragma once
// Sets the waypoint mover on its object going each time the object is shown (a level's
// traffic starts with its level).
#include "platform/core/Engine.h"

class WaypointMoverStarter : public eng::Behaviour {
  public:
    static void Describe(eng::Schema<WaypointMoverStarter>& s);
    void OnEnable() override;
};
