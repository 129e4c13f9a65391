#pragma once
// Trigger boxes against the terrain's height field and triangle meshes (the road strips).
//
// A trigger only asks whether it overlaps, but Bullet's convex-against-mesh test works out a
// full contact, with a penetration search, for every triangle under the trigger's bounds: a
// stop zone lying on the road cost tens of thousands of instructions a step, most of the step
// on the levels with a terrain. A trigger box is tested here with the separating axes against
// each triangle until one overlaps; its manifold then holds one point at negative distance,
// which is all the trigger events read. Solid bodies keep Bullet's own test.
#include <btBulletCollisionCommon.h>

namespace eng {

class TriggerMeshOverlap {
  public:
    // Registers the test for boxes against height fields and triangle meshes, both ways round;
    // pairs without a trigger box go on to the configuration's own algorithm.
    TriggerMeshOverlap(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);
    ~TriggerMeshOverlap();
    TriggerMeshOverlap(const TriggerMeshOverlap&) = delete;
    TriggerMeshOverlap& operator=(const TriggerMeshOverlap&) = delete;

    // Whether a box (half extents, centred at the origin) and a triangle overlap.
    static bool BoxTriangle(const btVector3& half, const btVector3& a, const btVector3& b,
                            const btVector3& c);

  private:
    struct Create;
    Create* funcs_[4];
};

}  // namespace eng
