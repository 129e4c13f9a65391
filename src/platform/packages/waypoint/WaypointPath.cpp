/*
 * Turns whichever waypoint source the path has into a list of world positions.
 */
#include "platform/packages/waypoint/WaypointPath.h"
#include "platform/core/Reflection.h"

#include "platform/core/GameObject.h"

namespace eng {

void WaypointPath::Describe(Schema<WaypointPath>& s) {
    s.Optional("waypoints", &WaypointPath::waypoints, "or points");
    SR_FIELDS(s, WaypointPath, points);
}

// Sources are not mixed: a non-empty waypoint list rules out children and points even if its
// transforms were all destroyed, and the result is then empty.
void WaypointPath::WorldPoints(std::vector<Vector3>& out) const {
    out.clear();
    if (!waypoints.empty()) {
        for (const Ref<Transform>& w : waypoints)
            if (const Transform* t = w.Get()) out.push_back(t->Position());
        return;
    }
    if (transform().ChildCount() > 0) {
        for (const Transform* c : transform().Children()) out.push_back(c->Position());
        return;
    }
    for (const Vector3& p : points) out.push_back(transform().TransformPoint(p));
}

SR_REGISTER_COMPONENT(WaypointPath)

}  // namespace eng
