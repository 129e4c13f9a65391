/*
 * Holds a traffic vehicle while the bus is inside its trigger. The enter and exit callbacks keep
 * isInTrigger, which both stops the jeep's wheel spin in FixedUpdate and keeps the WaitForTraffic
 * coroutine from resuming the mover.
 */
#include "traffic/TrafficAI.h"

#include <algorithm>

#include "core/Describe.h"
#include "platform/core/Reflection.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/physics/Collider.h"

void TrafficAI::Describe(eng::Schema<TrafficAI>& s) {
    SR_FIELDS(s, TrafficAI, wheels, isInTrigger, TyreJeep);
}
SR_REGISTER_COMPONENT(TrafficAI)

void TrafficAI::Awake() {
    // The empty test must come first, because it guards the access to wheels[0].
    TyreJeep = !wheels.empty() && wheels[0] && wheels[0]->CompareTag("tyre");
}

void TrafficAI::FixedUpdate() {
    if (!TyreJeep || isInTrigger) return;
    // A jeep with fewer than four wheels spins the ones it has.
    for (size_t i = 0, n = std::min<size_t>(wheels.size(), 4); i < n; ++i)
        if (wheels[i]) wheels[i]->transform().Rotate(eng::Vector3(1, 0, 0), 25);
}

void TrafficAI::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Bus")) return;
    isInTrigger = true;
    if (auto* m = gameObject().GetComponent<eng::WaypointMover>()) m->Pause();
    StartCoroutine(WaitForTraffic());
}

void TrafficAI::OnTriggerExit(eng::Collider& other) {
    if (other.gameObject().CompareTag("Bus")) isInTrigger = false;
}

eng::Routine TrafficAI::WaitForTraffic() {
    // Passes once the exit callback clears the flag; the entry set it before starting this
    // routine.
    co_await eng::Until([this] { return !isInTrigger; });
    co_await eng::Seconds(0.5);
    // The player may have come back during the half second.
    co_await eng::Until([this] { return !isInTrigger; });
    if (auto* m = gameObject().GetComponent<eng::WaypointMover>()) m->Resume();
}
