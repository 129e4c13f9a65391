#pragma once
#include "platform/core/Math.h"

namespace eng {

class Collider;

// Where a wheel touches the ground, from the last physics step.
struct WheelHit {
    Vector3 point{0};              // world contact point
    Vector3 normal{0};             // ground normal, world
    Vector3 forwardDir{0};         // rolling direction along the ground
    Vector3 sidewaysDir{0};        // across the tyre, to its right
    float force = 0;               // N, suspension force
    float forwardSlip = 0;         // slip ratio; positive while spinning, negative while locked
    float sidewaysSlip = 0;        // slip angle, radians; positive sliding right
    Collider* collider = nullptr;  // the ground's collider
};

}  // namespace eng
