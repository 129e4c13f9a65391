/*
 * Walks the object along its route by spending a distance of speed times frame time in each
 * Update, crossing as many waypoints as that covers. target_ is the index being approached and
 * step_ the direction through the list; both persist between frames, so Restart resets them
 * together with finished_ when a route is replaced or begun again. The pose is written after the
 * walk: position first, then Face turns the object along the last heading.
 */
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/waypoint/WaypointPath.h"

namespace eng {

namespace {
[[maybe_unused]] const bool kEnums = RegisterEnum<WaypointEnd>(
    {{"Stop", WaypointEnd::Stop}, {"Loop", WaypointEnd::Loop}, {"PingPong", WaypointEnd::PingPong}});
}

WaypointMover::WaypointMover() = default;

// Copies the settings only: the copy begins at target 0, unpaused and unfinished, without the
// EndReached subscribers.
WaypointMover::WaypointMover(const WaypointMover& o)
    : Behaviour(o),
      path(o.path),
      waypoints(o.waypoints),
      points(o.points),
      speed(o.speed),
      atEnd(o.atEnd),
      faceAlongPath(o.faceAlongPath),
      turnSpeed(o.turnSpeed),
      keepUpright(o.keepUpright),
      snapToStart(o.snapToStart),
      onEndReached(o.onEndReached) {}

void WaypointMover::Describe(Schema<WaypointMover>& s) {
    s.Optional("path", &WaypointMover::path, "or waypoints")
        .Optional("waypoints", &WaypointMover::waypoints, "or path");
    SR_FIELDS(s, WaypointMover, points, speed, atEnd, faceAlongPath, turnSpeed, keepUpright, snapToStart,
              onEndReached);
    SR_OPERATIONS(s, WaypointMover, StartMoving, Pause, Resume, SetSpeed);
    s.Operation("SetPath", &WaypointMover::SetPathObject);  // by hand: the code's SetPath takes a path
}

// A set path wins even when it yields no points, then the waypoint list, then the plain points.
// Destroyed waypoints are left out, so indices can shift between frames.
void WaypointMover::Points(std::vector<Vector3>& out) const {
    if (WaypointPath* p = path.Get()) {
        p->WorldPoints(out);
        return;
    }
    out.clear();
    if (!waypoints.empty()) {
        for (const Ref<Transform>& w : waypoints)
            if (const Transform* t = w.Get()) out.push_back(t->Position());
        return;
    }
    out = points;
}

void WaypointMover::Start() {
    if (!snapToStart) return;
    Points(scratch_);
    if (scratch_.empty()) return;
    transform().SetPosition(scratch_[0]);
    // The object already stands on point 0, so it heads for point 1; a single-point route keeps
    // target 0.
    target_ = std::min<int>(1, int(scratch_.size()) - 1);
}

void WaypointMover::Restart() {
    target_ = 0;
    step_ = 1;
    finished_ = false;
}

void WaypointMover::StartMoving() {
    paused_ = false;
    if (finished_) Restart();
    if (!Enabled()) SetEnabled(true);
}

void WaypointMover::SetSpeed(float v) {
    speed = std::max(0.f, v);
}

void WaypointMover::SetPath(WaypointPath* p) {
    path = p;
    Restart();
}

void WaypointMover::SetPathObject(GameObject* g) {
    WaypointPath* p = g ? g->GetComponent<WaypointPath>() : nullptr;
    if (g && !p)
        Log::Warning("WaypointMover on '" + gameObject().Name() + "': '" + g->Name() +
                     "' has no WaypointPath");
    SetPath(p);
}

void WaypointMover::SetPath(std::vector<Vector3> worldPoints) {
    path = nullptr;
    waypoints.clear();
    points = std::move(worldPoints);
    Restart();
}

void WaypointMover::Update() {
    if (paused_ || finished_) return;
    // Points of the mover's own or given in the path's space are read where they are, one at
    // a time: only lists of waypoint objects (which may have been destroyed) are gathered.
    WaypointPath* p = path.Get();
    // Must agree with the order of sources in WaypointPath::WorldPoints, where points count only
    // without listed waypoints and children.
    const bool local = p && p->waypoints.empty() && p->transform().ChildCount() == 0;
    const std::vector<Vector3>* pts = local ? &p->points : &points;
    if (!local && (p || !waypoints.empty())) {
        Points(scratch_);
        pts = &scratch_;
    }
    const int n = int(pts->size());
    if (n == 0) return;
    auto at = [&](int i) {
        return local ? p->transform().TransformPoint((*pts)[size_t(i)]) : (*pts)[size_t(i)];
    };
    const float dt = Time::DeltaTime();
    Transform& t = transform();
    Vector3 pos = t.Position();
    float budget = std::max(speed, 0.f) * dt;
    Vector3 heading(0);
    // Spend this frame's distance along as many segments as it reaches.
    for (int guard = 0; guard < 2 * n + 2; ++guard) {
        // The list may have shrunk since the last frame, so the index is brought into range before
        // use. The loop bound matters when waypoints coincide, since those use up no budget.
        target_ = std::clamp(target_, 0, n - 1);
        const Vector3 to = at(target_) - pos;
        const float left = glm::length(to);
        if (left > 1e-6f) heading = to / left;
        // A hair's tolerance: summed frame steps land a float's width short of a waypoint.
        if (left > budget + 1e-5f) {
            pos += heading * budget;
            break;
        }
        pos = at(target_);
        budget = std::max(0.f, budget - left);
        // Arrived at a waypoint: pick the next.
        const int next = target_ + step_;
        if (next >= 0 && next < n) {
            target_ = next;
            continue;
        }
        if (atEnd == WaypointEnd::Loop && n > 1) {
            target_ = 0;
        } else if (atEnd == WaypointEnd::PingPong && n > 1) {
            // With three points, reaching index 2 gives next = 3, so step_ becomes -1 and target_
            // 1; back at index 0, next = -1 flips step_ to +1.
            step_ = -step_;
            target_ += step_;
        } else {
            finished_ = true;
            break;
        }
        if (budget <= 0) break;
    }
    t.SetPosition(pos);
    if (faceAlongPath && glm::length(heading) > 0) Face(heading, dt);
    // Raised after the pose is set, so handlers find the object at its end position. Later frames
    // return early on finished_ until Restart clears it.
    if (finished_) {
        EndReached.Raise(*this);
        InvokeAll(onEndReached);
    }
}

void WaypointMover::Face(const Vector3& direction, float dt) {
    Vector3 d = direction;
    if (keepUpright) d.y = 0;
    // A vertical direction flattened by keepUpright has no length to normalize, so the rotation
    // stays as it is.
    if (glm::length(d) < 1e-5f) return;
    d = glm::normalize(d);
    const Quaternion now = transform().Rotation();
    // Still facing the way it faced last time, and nobody turned it since: nothing to do.
    if (now == faced_ && glm::dot(d, facedAlong_) > 1 - 1e-7f) return;
    const Quaternion want = math::LookRotation(d, math::kUp);
    const float angle = math::Angle(now, want);
    if (turnSpeed <= 0 || angle <= turnSpeed * dt || angle < 1e-3f) {
        transform().SetRotation(want);
        // Read back instead of copied from want, because the shortcut above compares exactly with
        // what the transform returns.
        faced_ = transform().Rotation();
        facedAlong_ = d;
        return;
    }
    // Taking a share of the remaining angle gives a steady rate: 180 degrees per second for 0.02 s
    // with 90 degrees left is 3.6 / 90 = 0.04.
    transform().SetRotation(glm::slerp(now, want, turnSpeed * dt / angle));
}

SR_REGISTER_COMPONENT(WaypointMover)

}  // namespace eng
