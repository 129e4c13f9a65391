#pragma once
// What OnCollisionEnter receives: the other side of a new contact.
#include <vector>

#include "platform/physics/ContactPoint.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, null when it is static
    std::vector<ContactPoint> contacts;
    // Velocity of this side minus the other side's at the first contact point, from just before
    // the step that made the contact (m/s).
    Vector3 relativeVelocity{0};

    GameObject* gameObject() const;  // the other collider's object
    Transform* transform() const;
};

}  // namespace eng
