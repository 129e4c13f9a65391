#pragma once
// What the boarding pieces share: a soldier's clips and mover, the tag tests, the truck body
// and the seat rig's climbing queue. Not a component.
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class Collider;
class Rigidbody;
class WaypointMover;
class WaypointPath;
}  // namespace eng

namespace boarding {

// The walking soldier a collider belongs to ("ArmyPerson"), or null.
eng::GameObject* SoldierOf(const eng::Collider& c);
// True for a collider of the player vehicle (tagged "Bus" or "Car").
bool IsPlayerVehicle(const eng::Collider& c);
// A vehicle's physics body: on the object or above it.
eng::Rigidbody* BodyOf(eng::GameObject* vehicle);
void SetKinematic(eng::GameObject* vehicle, bool on);
eng::WaypointMover* MoverOf(eng::GameObject* soldier);
void PlayClip(eng::GameObject* g, const std::string& clip);
void StopClip(eng::GameObject* g, const std::string& clip);
// True once the level has been completed or failed: late steps do nothing.
bool LevelOver();

// Soldiers who reached the climbing trigger, oldest first: each delayed "changePath" sends the
// oldest on, so one arriving within 0.2 s of another no longer takes his place.
class ClimbQueue {
  public:
    void Push(eng::GameObject* soldier) { waiting_.emplace_back(soldier); }
    eng::GameObject* Pop();

  private:
    std::deque<eng::Ref<eng::GameObject>> waiting_;
};

// The seat rig's common steps, for both truck-side trigger kinds.
struct SeatRig {
    // Enter of a soldier into a trigger tagged "1": he stops and climbs; true when he did.
    static bool Climb(eng::GameObject* soldier);
    // Sends a climbed soldier along element 1 of paths at speed 1, walking.
    static void ToSeat(eng::GameObject* soldier, const std::vector<eng::Ref<eng::WaypointPath>>& paths,
                       const char* who, bool& logged);
    // Enter into "SetAnim": fills seat number `seat` and hides the soldier.
    static void Sit(eng::GameObject* soldier, const std::vector<eng::Ref<eng::GameObject>>& seats, int& seat,
                    const char* who, bool& logged);
};

}  // namespace boarding
