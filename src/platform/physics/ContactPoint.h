#pragma once
#include "platform/core/Math.h"

namespace eng {

class Collider;

// One point of contact between two colliders, seen from one of them.
struct ContactPoint {
    Vector3 point{0};      // world position, midway between the two surfaces
    Vector3 normal{0};     // world direction from the other collider towards this one
    float separation = 0;  // metres; negative while the surfaces overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace eng
