#pragma once
// Bullet result callbacks for ray, sweep and overlap queries, shared by the world's queries and
// the wheels' ground probes. Each takes the filter that decides which objects it may hit: any
// type with `bool Accepts(const btBroadphaseProxy*) const`.
#include <cstdint>
#include <utility>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsHandle.h"

namespace eng::physics_detail {

// The world's queries: a layer mask, and whether triggers count.
struct LayerFilter {
    std::uint32_t mask;
    bool triggers;
    bool Accepts(const btBroadphaseProxy* proxy) const {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* h = static_cast<const PhysicsHandle*>(o->getUserPointer());
        if (!h) return false;
        if (h->trigger && !triggers) return false;
        return (mask >> std::uint32_t(h->layer & 31)) & 1u;
    }
};

// For a compound, Bullet reports the child as the "triangle" of part -1.
inline int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
}

// Bullet's default ray test against convex shapes is approximate to a fraction of a millimetre,
// which a stiff wheel spring turns into a parked truck that never stops trembling: rays here
// are exact.
template <class Filter>
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    Filter filter;
    int child = -1;
    ClosestRay(const btVector3& from, const btVector3& to, Filter f)
        : ClosestRayResultCallback(from, to), filter(f) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        child = ChildIndexOf(r.m_localShapeInfo);
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

template <class Filter>
struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
    Filter filter;
    btAlignedObjectArray<int> children;
    AllRays(const btVector3& from, const btVector3& to, Filter f)
        : AllHitsRayResultCallback(from, to), filter(f) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        children.push_back(ChildIndexOf(r.m_localShapeInfo));
        return AllHitsRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

template <class Filter>
struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
    Filter filter;
    int child = -1;
    ClosestSweep(const btVector3& from, const btVector3& to, Filter f)
        : ClosestConvexResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        child = ChildIndexOf(r.m_localShapeInfo);
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }
};

// Every object touching the probe, with the child it touches.
template <class Filter>
struct Overlaps : btCollisionWorld::ContactResultCallback {
    Filter filter;
    const btCollisionObject* probe;
    std::vector<std::pair<const btCollisionObject*, int>> hits;
    Overlaps(Filter f, const btCollisionObject* p) : filter(f), probe(p) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0) return 0;
        if (w0->getCollisionObject() == probe)
            hits.emplace_back(w1->getCollisionObject(), i1);
        else
            hits.emplace_back(w0->getCollisionObject(), i0);
        return 0;
    }
};

}  // namespace eng::physics_detail
