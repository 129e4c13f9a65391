#pragma once
// A path for WaypointMover: the listed waypoint transforms, or else the object's children in
// order, or else points given in the path object's own space.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class WaypointPath : public Component {
  public:
    static void Describe(Schema<WaypointPath>& s);

    std::vector<Ref<Transform>> waypoints;  // in order; empty: the children of this object
    std::vector<Vector3> points;            // m, local to this object; used when there are no transforms

    // The path's points in world space now (waypoints that were destroyed are skipped).
    void WorldPoints(std::vector<Vector3>& out) const;
};

}  // namespace eng
