/*
 * Casts a ray through a Bullet world, meeting boxes by direct arithmetic and leaving the other
 * shapes to Bullet's narrow test. Test puts a Walker on the stack and hands it to the broadphase,
 * which calls process for objects whose bounds the ray may cross. Both kinds of hit go to the
 * caller's result callback, whose closest fraction is also the limit that later boxes must beat.
 * Box keeps no state and works without a world.
 */
#include "platform/physics/ExactRay.h"

#include <cmath>

namespace eng {

namespace {

struct Walker : btBroadphaseRayCallback {
    btVector3 from, to;
    btTransform fromFrame, toFrame;
    btCollisionWorld::RayResultCallback& result;

    // The broadphase reads the base class's inverse direction, signs and length, so they must be
    // set before rayTest. The two ends must differ, or there is no direction to normalize.
    Walker(const btVector3& a, const btVector3& b, btCollisionWorld::RayResultCallback& r)
        : from(a), to(b), result(r) {
        fromFrame.setIdentity();
        fromFrame.setOrigin(a);
        toFrame.setIdentity();
        toFrame.setOrigin(b);
        btVector3 dir = (b - a).normalized();
        for (int i = 0; i < 3; ++i) {
            // A zero part gets a huge inverse instead of a division by zero: direction (0, -1, 0)
            // gives (large, -1, large) and signs 0, 1, 0.
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(b - a);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            float fraction;
            btVector3 normal;
            const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            if (ExactRay::Box(object->getWorldTransform(), half, from, to, fraction, normal) &&
                fraction < result.m_closestHitFraction) {
                btCollisionWorld::LocalRayResult hit(object, nullptr, normal, fraction);
                // The true says that the normal is in world space: Box has already turned it.
                result.addSingleResult(hit, true);
            }
            return true;
        }
        btCollisionWorld::rayTestSingle(fromFrame, toFrame, object, shape, object->getWorldTransform(),
                                        result);
        return true;
    }
};

}  // namespace

void ExactRay::Test(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& result) {
    Walker walker(from, to, result);
    const_cast<btCollisionWorld&>(world).getBroadphase()->rayTest(from, to, walker);
}

bool ExactRay::Box(const btTransform& frame, const btVector3& half, const btVector3& from,
                   const btVector3& to, float& fraction, btVector3& normal) {
    const btTransform inv = frame.inverse();
    // In the box's own frame the faces lie across the axes. The frame only turns and moves, so
    // fractions along the segment stay the same.
    const btVector3 a = inv * from;
    const btVector3 d = inv * to - a;
    // Slabs: the segment is inside the box where it is between all three pairs of faces.
    float enter = 0, leave = 1;
    int axis = -1;
    float side = 0;
    for (int i = 0; i < 3; ++i) {
        // Running parallel to this pair of faces, the segment crosses neither: it is between them
        // all the way or misses the box.
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        float s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        // The last slab entered gives the face. With half extents of 1, a segment from y = 3 to y
        // = -1 has t0 = 0.5 and t1 = 1 after the swap, so fraction 0.5 and normal +y.
        if (t0 > enter) {
            enter = t0;
            axis = i;
            side = s;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside: no surface to hit on the way in
    btVector3 n(0, 0, 0);
    n[axis] = side;
    fraction = enter;
    normal = frame.getBasis() * n;
    return true;
}

}  // namespace eng
