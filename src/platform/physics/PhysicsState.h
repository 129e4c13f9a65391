#pragma once
// The world's bookkeeping for colliders and bodies while they are in a world. Internal to the
// physics module: game code never includes this.
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/WheelSet.h"

namespace eng {

class Collider;
class Rigidbody;
class WheelCollider;

struct ColliderState {
    std::uint32_t id = 0;                       // dense index in the world's collider table
    std::unique_ptr<btCollisionShape> shape;    // built from the collider's fields
    std::unique_ptr<btCollisionObject> object;  // standalone object: static colliders, triggers
    PhysicsHandle handle;                       // user pointer of the standalone object
    Rigidbody* body = nullptr;                  // attached body, null when static
    int childIndex = -1;                        // index in the body's compound
    bool pending = true;                        // waits for the world's next flush
    bool listeners = false;                     // its object or its body's has behaviours
    size_t componentCount = 0;                  // when listeners was last worked out
    // Last pose pushed to Bullet, to spot a moved transform.
    Vector3 lastPosition{0};
    Quaternion lastRotation{1, 0, 0, 0};
    // Transform::ChangeClock() when the shape's pose against its body was last taken, for a
    // collider on a child object of the body: a later change on the way up reshapes the body.
    uint64_t poseClock = 0;
};

struct BodyState {
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;  // when the body has several shapes or offsets
    std::unique_ptr<btCompoundShape> empty;     // when it has none
    PhysicsHandle handle;
    std::vector<Collider*> children;  // solid colliders, in compound order
    std::vector<Collider*> triggers;  // trigger colliders riding on the body
    std::unique_ptr<WheelSet> wheels;
    Vector3 com{0};  // centre of mass in the object's frame (scaled)
    bool inWorld = false;
    bool rebuild = true;
    bool kinematicInWorld = false;  // the kind the Bullet body was added as
    // Last pose written to or read from the transform.
    Vector3 lastPosition{0};
    Quaternion lastRotation{1, 0, 0, 0};
    // MovePosition / MoveRotation waiting for the next step.
    bool moveTarget = false;
    Vector3 movePosition{0};
    Quaternion moveRotation{1, 0, 0, 0};
    // Velocities just before the step, for the relative velocity of new contacts.
    btVector3 preLinear{0, 0, 0};
    btVector3 preAngular{0, 0, 0};
};

}  // namespace eng
