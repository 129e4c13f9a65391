// Queries against the state after the last step: rays, sphere casts and overlaps.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ExactRay.h"
#include "platform/physics/QueryCallbacks.h"

namespace eng {

using bt::FromBt;
using bt::ToBt;
using namespace physics_detail;

// Flush comes first so that pending colliders and bodies are in Bullet before the query looks for
// them. FixedStep sets aabbsStale_ after each step, so the first query afterwards pays for the
// bounds pass and later ones skip it.
void PhysicsWorld::UpdateAabbsForQuery() {
    Flush();
    if (!aabbsStale_) return;
    // Bullet moves bodies after it has placed their bounds; queries want the bounds they moved to.
    world_->updateAabbs();
    aabbsStale_ = false;
}

namespace {

// The default maxDistance is infinite, and an infinite end point breaks the ray: a zero direction
// component times infinity is NaN.
constexpr float kMaxQueryDistance = 1e5f;

}  // namespace

// Bullet reports a hit as a fraction of the segment from start to end. The segment is exactly dist
// long, so fraction times dist is the distance: 0.2 of a 50 unit ray is 10.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(len > 1e-9f) || !(maxDistance > 0)) return false;
    UpdateAabbsForQuery();
    const float dist = std::min(maxDistance, kMaxQueryDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * dist);
    ClosestRay<LayerFilter> cb(from, to, {layerMask, QueryHitsTriggers(triggers)});
    ExactRay::Test(*world_, from, to, cb);
    if (!cb.hasHit()) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * dist;
    // One Bullet object can be a body's compound of several colliders; the child index picks the
    // one that was hit.
    hit.collider = ColliderOf(cb.m_collisionObject, cb.child);
    // A hit that maps to no collider returns false, yet the other fields of hit are already
    // overwritten by then.
    return hit.collider != nullptr;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    const float len = glm::length(direction);
    if (!(len > 1e-9f) || !(maxDistance > 0)) return out;
    UpdateAabbsForQuery();
    const float dist = std::min(maxDistance, kMaxQueryDistance);
    const btVector3 from = ToBt(origin), to = ToBt(origin + direction / len * dist);
    AllRays<LayerFilter> cb(from, to, {layerMask, QueryHitsTriggers(triggers)});
    ExactRay::Test(*world_, from, to, cb);
    // The callback's arrays run in parallel: index i is the same hit in each of them.
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        RaycastHit h;
        h.point = FromBt(cb.m_hitPointWorld[i]);
        h.normal = glm::normalize(FromBt(cb.m_hitNormalWorld[i]));
        h.distance = cb.m_hitFractions[i] * dist;
        h.collider = ColliderOf(cb.m_collisionObjects[i], cb.children[i]);
        if (h.collider) out.push_back(h);
    }
    // Bullet reports hits in the order it visits objects, so nearest first has to be made here.
    // Hits at equal distance come in no fixed order.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

// The distance is how far the sphere's centre travels, not how far away the hit point is: radius
// 0.5 swept straight at a wall 10 away gives about 9.5, with the point on the wall.
bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    const float len = glm::length(direction);
    if (!(len > 1e-9f) || !(maxDistance > 0) || !(radius > 0)) return false;
    UpdateAabbsForQuery();
    const float dist = std::min(maxDistance, kMaxQueryDistance);
    const Vector3 dir = direction / len;
    btSphereShape sphere(radius);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
    ClosestSweep<LayerFilter> cb(from, to, {layerMask, QueryHitsTriggers(triggers)});
    btTransform a, b;
    // btTransform's default constructor leaves its values unset and setOrigin writes only the
    // translation, so the rotation needs this.
    a.setIdentity();
    b.setIdentity();
    a.setOrigin(from);
    b.setOrigin(to);
    world_->convexSweepTest(&sphere, a, b, cb, 0.f);
    if (!cb.hasHit()) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = glm::normalize(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * dist;
    hit.collider = ColliderOf(cb.m_hitCollisionObject, cb.child);
    return hit.collider != nullptr;
}

// Runs a contact test with a temporary object that never joins the world. It borrows the shape,
// which must outlive the call.
static std::vector<Collider*> Collect(PhysicsWorld& w, btCollisionWorld& world, btCollisionShape& shape,
                                      const btTransform& pose, std::uint32_t mask, bool triggers) {
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    Overlaps<LayerFilter> cb({mask, triggers}, &probe);
    world.contactTest(&probe, cb);
    std::vector<Collider*> out;
    // A collider can be reported more than once; the search keeps its first appearance and drops
    // hits without a collider.
    for (auto& [obj, index] : cb.hits)
        if (Collider* c = w.ColliderOf(obj, index); c && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   std::uint32_t layerMask, QueryTriggers triggers) {
    if (!(radius > 0)) return {};
    UpdateAabbsForQuery();
    btSphereShape sphere(radius);
    return Collect(*this, *world_, sphere, ToBt(center, Quaternion(1, 0, 0, 0)), layerMask,
                   QueryHitsTriggers(triggers));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
    UpdateAabbsForQuery();
    // A mirrored or flat box is still tested: half extents (-2, 0, 1) become (2, 0.0001, 1).
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
    box.setMargin(0);
    return Collect(*this, *world_, box, ToBt(center, rotation), layerMask, QueryHitsTriggers(triggers));
}

}  // namespace eng
