#pragma once
// What a Bullet collision object stands for. Every object the world adds carries one as its
// user pointer, so filters, queries and event gathering can go from Bullet back to components.
#include <cstdint>

namespace eng {

class Rigidbody;
class Collider;

struct PhysicsHandle {
    Rigidbody* body = nullptr;     // the rigid body the object belongs to; null for a static collider
    Collider* collider = nullptr;  // the one collider the object stands for; null for a body's shape
    int layer = 0;                 // scene layer, 0..31
    bool trigger = false;          // reports overlaps, never pushes
    bool listeners = false;        // some behaviour may hear this object's messages (worked out each step)
};

}  // namespace eng
