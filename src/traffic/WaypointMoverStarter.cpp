/*
 * Starts the object's waypoint mover on every enable, not just the first; an object without one is
 * left alone.
 */
#include "traffic/WaypointMoverStarter.h"

#include "platform/core/Reflection.h"
#include "platform/packages/waypoint/WaypointMover.h"

void WaypointMoverStarter::Describe(eng::Schema<WaypointMoverStarter>&) {}
SR_REGISTER_COMPONENT(WaypointMoverStarter)

void WaypointMoverStarter::OnEnable() {
    if (auto* m = gameObject().GetComponent<eng::WaypointMover>()) m->StartMoving();
}
