/*
 * Small helpers that let the boarding triggers work on soldiers and vehicles without testing each
 * component first: a null object or a missing mover, clip player or body makes the call do
 * nothing. SeatRig builds on them for the three stages, Climb, ToSeat and Sit, while ClimbQueue
 * keeps the order of soldiers between the first two. The seat counter and the logged flags belong
 * to the caller, so each caller counts and warns for itself.
 */
#include "missions/troops_cargo/TroopBoarding.h"

#include "core/ShowHide.h"
#include "level/GameplayScript.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/packages/waypoint/WaypointPath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace boarding {

eng::GameObject* SoldierOf(const eng::Collider& c) {
    eng::GameObject& g = c.gameObject();
    return g.CompareTag("ArmyPerson") ? &g : nullptr;
}

bool IsPlayerVehicle(const eng::Collider& c) {
    return c.gameObject().CompareTag("Bus") || c.gameObject().CompareTag("Car");
}

eng::Rigidbody* BodyOf(eng::GameObject* vehicle) {
    return vehicle ? vehicle->GetComponentInParent<eng::Rigidbody>() : nullptr;
}

void SetKinematic(eng::GameObject* vehicle, bool on) {
    if (eng::Rigidbody* rb = BodyOf(vehicle)) rb->SetIsKinematic(on);
}

eng::WaypointMover* MoverOf(eng::GameObject* soldier) {
    return soldier ? soldier->GetComponent<eng::WaypointMover>() : nullptr;
}

void PlayClip(eng::GameObject* g, const std::string& clip) {
    if (auto* a = g ? g->GetComponentInChildren<eng::Animation>() : nullptr) a->Play(clip);
}

void StopClip(eng::GameObject* g, const std::string& clip) {
    if (auto* a = g ? g->GetComponentInChildren<eng::Animation>() : nullptr) a->Stop(clip);
}

bool LevelOver() {
    GameplayScript* gs = GameplayScript::gsh.Get();
    return gs && gs->HasEnded();
}

// Soldiers destroyed while waiting read as null and are dropped on the way: with a destroyed one
// ahead of a live one, a single call returns the live one and leaves the queue empty.
eng::GameObject* ClimbQueue::Pop() {
    while (!waiting_.empty()) {
        eng::GameObject* g = waiting_.front().Get();
        waiting_.pop_front();
        if (g) return g;
    }
    return nullptr;
}

bool SeatRig::Climb(eng::GameObject* soldier) {
    if (!soldier) return false;
    // The mover is switched off first, so it doesn't carry him along his path while the climb clip
    // plays.
    if (auto* m = MoverOf(soldier)) m->SetEnabled(false);
    PlayClip(soldier, "climb");
    return true;
}

void SeatRig::ToSeat(eng::GameObject* soldier, const std::vector<eng::Ref<eng::WaypointPath>>& paths,
                     const char* who, bool& logged) {
    if (!soldier) return;
    StopClip(soldier, "climb");
    eng::WaypointMover* m = MoverOf(soldier);
    // The path is element 1, so two elements are needed. Without it he has stopped climbing but
    // stays where he is, and the warning is given once per logged flag.
    if (paths.size() < 2 || !paths[1]) {
        if (!logged) eng::Log::Warning(std::string(who) + ": no path to the seats (paths element 1)");
        logged = true;
        return;
    }
    if (!m) return;
    m->SetPath(paths[1].Get());
    m->SetEnabled(true);
    m->SetSpeed(1);
    PlayClip(soldier, "walk");
}

void SeatRig::Sit(eng::GameObject* soldier, const std::vector<eng::Ref<eng::GameObject>>& seats, int& seat,
                  const char* who, bool& logged) {
    if (auto* m = MoverOf(soldier)) m->SetEnabled(false);
    if (seat >= 0 && seat < int(seats.size())) {
        Show(seats[size_t(seat)]);
    } else if (!logged) {
        eng::Log::Warning(std::string(who) + ": no seat model " + std::to_string(seat) +
                          " in armyPersonsTruck1");
        logged = true;
    }
    // Counts the soldier even when no model exists for him: with 3 seats and seat at 3, nothing is
    // shown, a warning may be logged, and seat becomes 4.
    ++seat;
    StopClip(soldier, "walk");
}

}  // namespace boarding
