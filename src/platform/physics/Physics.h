/*
 * Holds no state of its own: the calls end at World(), so gravity or layer settings changed here
 * also hold for code that uses that world directly.
 */
#pragma once
// Queries and settings of the current engine's physics world, for game code that has no world
// at hand (PhysicsWorld has the same calls).
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace eng {

class Physics {
  public:
    // The engine keeps the world, so do not hold on to the reference for longer than that engine
    // lives.
    static PhysicsWorld& World();

    // The third argument picks the overload: a RaycastHit variable selects this one, a number the
    // yes-or-no form below.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggers triggers = QueryTriggers::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultRaycastLayers);
    // Overlap queries start from kAllLayers, while the casts above start from
    // kDefaultRaycastLayers; pass a mask when the two must agree.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                std::uint32_t layerMask = kAllLayers);
    // Half extents of (1, 2, 3) cover a box of 2 x 4 x 6. The default rotation is the identity,
    // with w first.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                                             std::uint32_t layerMask = kAllLayers);

    static Vector3 Gravity();
    static void SetGravity(const Vector3& g);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
};

}  // namespace eng
