#pragma once
// What the physics world's own files share (PhysicsWorld.cpp, PhysicsBodies.cpp,
// PhysicsContacts.cpp, PhysicsQueries.cpp): the Bullet objects and small pose helpers. Not for
// use outside the world.
#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerMeshOverlap.h"

namespace eng {

struct PhysicsWorld::BulletParts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    TriggerMeshOverlap triggerMeshes{dispatcher, config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

namespace physics_detail {

inline const PhysicsHandle* HandleOf(const btCollisionObject* o) {
    return o ? static_cast<const PhysicsHandle*>(o->getUserPointer()) : nullptr;
}

inline bool PoseEqual(const Vector3& a, const Quaternion& qa, const Vector3& b, const Quaternion& qb) {
    return a == b && qa == qb;
}

// World pose of a collider's shape: its object, moved by its centre and the shape's own offset.
inline void ColliderPose(const Collider& c, const Vector3& centre, const Vector3& offset, Vector3& p,
                         Quaternion& q) {
    const Transform& t = c.transform();
    q = t.Rotation();
    p = t.TransformPoint(centre) + q * offset;
}

inline float Sqrt01(float v) {
    return std::sqrt(std::max(0.f, v));
}

// Degrees between two rotations, exact for tiny angles (an acos of the dot product is not).
inline float AngleBetween(const Quaternion& a, const Quaternion& b) {
    const Quaternion d = glm::conjugate(a) * b;
    const float s = std::min(1.f, glm::length(Vector3(d.x, d.y, d.z)));
    return 2.f * std::asin(s) * math::kRad2Deg;
}

}  // namespace physics_detail

}  // namespace eng
