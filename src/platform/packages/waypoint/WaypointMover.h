#pragma once
// Moves its object along a path of waypoints at a steady speed, turning smoothly to face the
// way it goes. It moves while enabled and not paused: disabling stops it where it is, enabling
// carries on along its current path. At the end it stops, loops back to the first waypoint, or
// turns back (ping-pong); reaching the end of a stopping path raises EndReached and calls the
// onEndReached bindings once.
//
// It moves the transform in Update (scaled time). A kinematic Rigidbody on the object follows
// it as a teleport each physics step.
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class WaypointPath;

enum class WaypointEnd { Stop, Loop, PingPong };

class WaypointMover : public Behaviour {
  public:
    WaypointMover();
    WaypointMover(const WaypointMover& other);
    static void Describe(Schema<WaypointMover>& s);

    // ---- Designer fields ----
    Ref<WaypointPath> path;                 // the path; when null, waypoints below, then points
    std::vector<Ref<Transform>> waypoints;  // a path given as transforms, in order
    std::vector<Vector3> points;            // m, world: a path given as positions
    float speed = 2;                        // m/s along the path, >= 0
    WaypointEnd atEnd = WaypointEnd::Stop;  // what happens at the last waypoint
    bool faceAlongPath = true;              // turn to face the direction of travel
    float turnSpeed = 180;                  // degrees per second of that turn; 0 turns at once
    bool keepUpright = true;                // turn about the vertical only (walkers, cars on slopes)
    bool snapToStart = false;               // start on the first waypoint rather than walking to it
    std::vector<Binding> onEndReached;      // called when a stopping path is finished

    Event<WaypointMover&> EndReached;

    // ---- Operations ----
    // Moves again: carries on to the current waypoint, or starts over once the path was finished.
    void StartMoving();
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    void SetSpeed(float metresPerSecond);
    // A new path: heads for its first waypoint from where the object is now.
    void SetPath(WaypointPath* newPath);
    void SetPathObject(GameObject* pathObject);  // the WaypointPath on that object
    void SetPath(std::vector<Vector3> worldPoints);

    // ---- Readings ----
    bool IsPaused() const { return paused_; }
    bool Finished() const { return finished_; }
    bool IsMoving() const { return IsActiveAndEnabled() && !paused_ && !finished_; }
    int TargetIndex() const { return target_; }  // the waypoint it is heading for

    void Start() override;
    void Update() override;

  private:
    void Points(std::vector<Vector3>& out) const;
    void Restart();
    void Face(const Vector3& direction, float dt);

    int target_ = 0;
    int step_ = 1;  // +1 along the path, -1 coming back (ping-pong)
    bool paused_ = false;
    bool finished_ = false;
    std::vector<Vector3> scratch_;
    Quaternion faced_{0, 0, 0, 0};  // the rotation Face last set in full, and the way it looked
    Vector3 facedAlong_{0};
};

}  // namespace eng
