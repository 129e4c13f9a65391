#pragma once
// Ray tests that are exact on boxes. Bullet casts rays against convex shapes iteratively, to a
// tolerance that grows with the shape: on a road made of one long box the hit wanders by
// millimetres and sometimes misses outright, which stiff wheel springs turn into a shaking
// vehicle. Boxes are the common ground shape, so this walks the broadphase as Bullet's own ray
// test does, intersects boxes exactly and leaves every other shape to Bullet.
#include <btBulletCollisionCommon.h>

namespace eng {

class ExactRay {
  public:
    static void Test(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                     btCollisionWorld::RayResultCallback& result);
    // Where the segment enters the box (half extents, at frame): fraction 0..1 and the face normal.
    static bool Box(const btTransform& frame, const btVector3& half, const btVector3& from,
                    const btVector3& to, float& fraction, btVector3& normal);
};

}  // namespace eng
