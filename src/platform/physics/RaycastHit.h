#pragma once
#include "platform/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

// Result of a ray or sphere cast. The collider pointer is valid until the scene changes; keep a
// Ref<Collider> to hold on to it longer.
struct RaycastHit {
    Vector3 point{0};    // world position of the hit
    Vector3 normal{0};   // surface normal at the hit, world space
    float distance = 0;  // metres from the cast origin along its direction
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;  // the collider's body, null when static
    Transform* transform() const;  // the collider's transform
};

}  // namespace eng
