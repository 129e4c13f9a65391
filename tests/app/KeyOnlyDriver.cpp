#include "app/KeyOnlyDriver.h"

#include <algorithm>
#include <cmath>

#include "level/GameplayScript.h"
#include "missions/checkpoints/ArrowHandlerScript.h"
#include "missions/hand_overs/SwitchToTruck.h"
#include "missions/hazards/CharacterAnimScript.h"
#include "missions/passenger/DropPassenger.h"
#include "missions/passenger/PassengerPicking.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace test_support {

namespace {
using eng::Vector3;

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

float BearingOf(const eng::Transform& t, Vector3 p) {
    const Vector3 local = t.InverseTransformDirection(Flat(p - t.Position()));
    return std::atan2(local.x, local.z) * eng::math::kRad2Deg;
}

bool IsRoad(const eng::MeshRenderer& r) {
    return r.mesh == eng::MeshShape::RoadStrip && r.path.size() >= 2;
}

// A zone that holds the vehicle while its bar fills on screen (or its cut-scene plays).
template <class Zone>
bool Holds(eng::Component& c) {
    auto* z = dynamic_cast<Zone*>(&c);
    if (!z || !z->IsActiveAndEnabled()) return false;
    if constexpr (requires { z->IsHolding(); })
        if (z->IsHolding()) return true;
    return z->IsFilling();
}
}  // namespace

void KeyOnlyDriver::Look(eng::GameObject& level) {
    roadsOf_ = &level;
    centre_.clear();
    walkers_.clear();
    zones_.clear();
    arrow_ = eng::FindObjectOfType<ArrowHandlerScript>();
    for (CharacterAnimScript* w : eng::FindObjectsOfType<CharacterAnimScript>())
        walkers_.emplace_back(&w->transform());
    for (auto* z : eng::FindObjectsOfType<PassengerPicking>()) zones_.emplace_back(z);
    for (auto* z : eng::FindObjectsOfType<DropPassenger>()) zones_.emplace_back(z);
    for (auto* z : eng::FindObjectsOfType<SwitchToTruck>()) zones_.emplace_back(z);
    // The level's roads, shown or not yet drawn (far away, out of view) alike.
    for (eng::MeshRenderer* r : eng::FindObjectsOfType<eng::MeshRenderer>(true)) {
        if (!IsRoad(*r) || !r->gameObject().ActiveInHierarchy()) continue;
        // The middle of the road, every 2 m along its centre line: where a driver sees it run.
        const eng::Transform& t = r->transform();
        for (size_t i = 0; i + 1 < r->path.size(); ++i) {
            const Vector3 a = t.TransformPoint(r->path[i]), b = t.TransformPoint(r->path[i + 1]);
            const int steps = std::max(1, int(std::ceil(glm::length(b - a) / 2.f)));
            for (int k = 0; k < steps; ++k) centre_.push_back(glm::mix(a, b, float(k) / float(steps)));
        }
        centre_.push_back(t.TransformPoint(r->path.back()));
    }
}

bool KeyOnlyDriver::Arrow(const eng::Transform& t, float& bearing, float& distance) {
    ArrowHandlerScript* arrow = arrow_.Get();
    const eng::Transform* target = arrow ? arrow->Target() : nullptr;
    // A stop already driven onto is done with, wherever the arrow still points; the zone at the
    // end is seen once it is near.
    if (target && target == reached_) target = nullptr;
    const int level = GameplayScript::gsh->levelNumber;
    if (!target && arrow && level >= 1 && size_t(level) <= arrow->Destination.size())
        if (const eng::GameObject* zone = arrow->Destination[size_t(level - 1)].Get();
            zone && glm::length(Flat(zone->transform().Position() - t.Position())) < 35.f)
            target = &zone->transform();
    if (!target) return false;
    bearing = BearingOf(t, target->Position());
    distance = glm::length(Flat(target->Position() - t.Position()));
    // Stood on for a second: done with.
    if (distance > 3.f || speedKmh_ > 1.f)
        standingSince_ = -1;
    else if (standingSince_ < 0)
        standingSince_ = eng::Time::GameTimeExact();
    else if (eng::Time::GameTimeExact() - standingSince_ > 1.0)
        reached_ = target;
    return true;
}

float KeyOnlyDriver::RoadAhead(const eng::Transform& t, float reach, float arrowBearing, bool hasArrow,
                               bool& seen) const {
    // The road's middle where it crosses a circle of this reach round the driver, in front: the
    // way on from here, by the one closest to the way we were going, the arrow deciding forks.
    float best = 1e9f, aim = 0;
    seen = false;
    const Vector3 at = t.Position();
    for (const Vector3& p : centre_) {
        const float d = glm::length(Flat(p - at));
        if (std::fabs(d - reach) > 2.5f || std::fabs(p.y - at.y) > 6.f) continue;
        const float b = BearingOf(t, p);
        if (std::fabs(b) > 100.f) continue;
        float cost = 0.5f * std::fabs(b - lastAim_) + 0.5f * std::fabs(b);
        if (hasArrow) cost += 0.35f * std::fabs(eng::math::DeltaAngle(b, arrowBearing));
        if (cost < best) best = cost, aim = b, seen = true;
    }
    return aim;
}

float KeyOnlyDriver::LaneClearOf(const eng::Transform& t, float nearAim, float nearReach, float farAim,
                                 float farReach) {
    // Something standing in the lane along the road ahead (a stone, a barrier, a parked
    // vehicle), on the way to the near point and on from there to the far one: move over to the
    // nearer side that is clear for the vehicle's width, and back to the middle once that is
    // clear again.
    const Vector3 fwd = Flat(t.Forward());
    const Vector3 right = Flat(t.Right());
    auto ahead = [&](float aim, float reach) {
        const float yaw = aim * eng::math::kDeg2Rad;
        return t.Position() + (fwd * std::cos(yaw) + right * std::sin(yaw)) * reach + Vector3(0, 0.7f, 0);
    };
    const Vector3 nearPoint = ahead(nearAim, nearReach), farPoint = ahead(farAim, farReach);
    auto legClear = [&](Vector3 from, Vector3 to) {
        const Vector3 along = glm::normalize(Flat(to - from));
        const Vector3 side(along.z, 0, -along.x);
        for (float s : {-2.f, 0.f, 2.f}) {
            const Vector3 a = from + side * s;
            const Vector3 way = Flat(to + side * s - a);
            const float length = glm::length(way);
            if (length < 0.5f) continue;
            for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(a, way / length, length)) {
                if (hit.normal.y > 0.6f || !hit.collider || hit.collider->IsTrigger())
                    continue;  // ground, a ramp
                const eng::Transform* ht = hit.transform();
                if (ht && !ht->IsChildOf(t)) return false;
            }
        }
        return true;
    };
    auto clear = [&](float offset) {
        const Vector3 from = t.Position() + fwd * 2.f + Vector3(0, 0.7f, 0);
        return legClear(from, nearPoint + right * offset) &&
               legClear(nearPoint + right * offset, farPoint + right * offset);
    };
    const float now = eng::Time::GameTime();
    if (clear(0)) {
        if (now - blockedAt_ > 1.5f) laneOffset_ = 0;
        return laneOffset_;
    }
    blockedAt_ = now;
    if (laneOffset_ != 0 && clear(laneOffset_)) return laneOffset_;
    for (float offset : {-2.5f, 2.5f, -3.5f, 3.5f})
        if (clear(offset)) return laneOffset_ = offset;
    return laneOffset_;
}

KeyOnlyDriver::Keys KeyOnlyDriver::Decide(eng::GameObject& bus, float speed, float yawRate) {
    const eng::Transform& t = bus.transform();
    float arrowBearing = 0, arrowDistance = 1e6f;
    const bool hasArrow = Arrow(t, arrowBearing, arrowDistance);
    const double now = eng::Time::GameTimeExact();

    // Look further ahead the faster we go, as a driver does; the bend further on sets the speed.
    const float reach = std::clamp(6.f + 0.45f * speed, 9.f, 28.f);
    bool seen = false, seenFar = false;
    float aim = RoadAhead(t, reach, arrowBearing, hasArrow, seen);
    const float far = RoadAhead(t, kSight - 5, arrowBearing, hasArrow, seenFar);
    if (!seen) {
        // Off the road: back towards the nearest stretch of it in sight.
        float nearest = 1e9f;
        for (const Vector3& p : centre_) {
            const float d = glm::length(Flat(p - t.Position()));
            if (d < nearest && d < kSight) nearest = d, aim = BearingOf(t, p);
        }
    }
    if (seen && seenFar) {
        const float offset = LaneClearOf(t, aim, reach, far, kSight - 5);
        if (offset != 0) {
            const float yaw = aim * eng::math::kDeg2Rad;
            const Vector3 p = t.Position() +
                              (Flat(t.Forward()) * std::cos(yaw) + Flat(t.Right()) * std::sin(yaw)) * reach +
                              Flat(t.Right()) * offset;
            aim = BearingOf(t, p);
        }
    }
    // The marker or zone the arrow points at, once near: drive onto it and stop there.
    const bool nearTarget = hasArrow && arrowDistance < 30.f;
    if (nearTarget) aim = arrowBearing;
    lastAim_ = aim;

    float wanted = 50.f;
    const float bend = std::max(std::fabs(aim) * 1.6f, seenFar ? std::fabs(far) : 0.f);
    wanted = std::clamp(52.f - 0.6f * bend, 18.f, 52.f);
    GameplayScript& gs = *GameplayScript::gsh.Get();
    if (gs.levelNumber == 3 || gs.levelNumber == 8) wanted = std::min(wanted, 32.f);  // cargo on board
    // Creep onto the marker, then stand on it (the point itself may hold the vehicle).
    if (nearTarget)
        wanted = arrowDistance < 1.5f
                     ? 0.f
                     : std::min(wanted, std::max(7.f, 3.6f * std::sqrt(2.f * 2.f * (arrowDistance - 1.5f))));
    // Gone past it: back up onto it, as a driver would, rather than turn round.
    const bool backOnto = nearTarget && std::fabs(arrowBearing) > 110.f && arrowDistance < 15.f;
    // Anyone on the road ahead: wait.
    for (const eng::Ref<eng::Transform>& walker : walkers_) {
        const eng::Transform* w = walker.Get();
        if (!w || !w->gameObject().ActiveInHierarchy()) continue;
        const Vector3 p = t.InverseTransformPoint(w->Position());
        if (p.z > -1.f && p.z < 18.f && std::fabs(p.x) < 5.f) wanted = 0;
    }
    for (const eng::Ref<eng::Component>& zone : zones_)
        if (eng::Component* z = zone.Get();
            z && (Holds<PassengerPicking>(*z) || Holds<DropPassenger>(*z) || Holds<SwitchToTruck>(*z)))
            wanted = 0;

    // Pressing on and going nowhere: against something. Back away for a while, wheels the other way.
    if (keys_.pedal > 0 && speed < 1.5f && wanted > 0) {
        if (stuckSince_ < 0) stuckSince_ = now;
    } else if (keys_.pedal >= 0) {
        stuckSince_ = -1;
    }
    if (stuckSince_ >= 0 && now - stuckSince_ > 1.5) backUntil_ = now + 2.5, stuckSince_ = -1;

    Keys k;
    if (backOnto) {
        // The brake backs up once stopped; the throttle stops a vehicle rolling back.
        if (arrowDistance > 1.5f)
            k.pedal = -1;
        else
            k.pedal = speed > 1.f ? 1 : 0;
        return k;
    }
    if (now < backUntil_) {
        k.pedal = -1;
        k.steer = aim > 0 ? -1 : 1;
        return k;
    }
    // Steer by how fast the view turns against how fast it should turn to meet the road there
    // (the arc through the point ahead): press while too slow, let go or press the other way
    // while too fast, so a held key and its release follow the bend.
    const float v = speed / 3.6f;
    const float wanted_turn = nearTarget || !seen ? std::clamp(aim / 30.f, -1.f, 1.f) * 0.6f
                                                  : 2.f * v * std::sin(aim * eng::math::kDeg2Rad) / reach;
    const float margin = 0.02f + 0.1f * std::fabs(wanted_turn);
    if (wanted_turn - yawRate > margin)
        k.steer = 1;
    else if (wanted_turn - yawRate < -margin)
        k.steer = -1;
    if (wanted <= 0.5f)
        k.pedal = speed > 1.f ? -1 : 0;
    else if (speed < wanted - std::min(3.f, wanted * 0.4f))
        k.pedal = 1;
    else if (speed > wanted + 4.f)
        k.pedal = -1;
    return k;
}

void KeyOnlyDriver::Drive() {
    GameplayScript& gs = *GameplayScript::gsh.Get();
    eng::GameObject* bus = gs.BUS.Get();
    if (!bus || !bus->ActiveInHierarchy()) return;
    auto* vc = bus->GetComponent<eng::VehicleController>();
    auto* rb = bus->GetComponent<eng::Rigidbody>();
    if (!vc || !rb) return;
    eng::GameObject* level = nullptr;
    for (auto& l : gs.levels)
        if (l && l->ActiveInHierarchy()) level = l.Get();
    // Looked at again every second: what is shown changes as the vehicle goes.
    const double now = eng::Time::GameTimeExact();
    if (level && (level != roadsOf_ || now - roadsSeenAt_ > 1.0)) {
        Look(*level);
        roadsSeenAt_ = now;
    }

    // The view turning to the right counts as positive, as bearings do.
    const float yawRate = rb->AngularVelocity().y;
    speedKmh_ = glm::length(rb->Velocity()) * 3.6f;
    pending_.emplace_back(now, Decide(*bus, speedKmh_, yawRate));
    while (!pending_.empty() && pending_.front().first <= now - kReaction + 1e-6) {
        keys_ = pending_.front().second;
        pending_.pop_front();
    }
    // What the keyboard gives for these keys (DrivingInput::Read), steering at full lock.
    eng::DriverInput in;
    in.steer = float(keys_.steer);
    in.throttle = keys_.pedal > 0 ? 1.f : 0.f;
    in.brake = keys_.pedal < 0 ? 1.f : 0.f;
    in.brakeReverses = in.brake > 0;
    vc->DriveBy(in);
}

}  // namespace test_support
