#pragma once
// A loaded army truck built in code: an 8 t body with a chassis box and four wheels, sprung to
// sit at mid-travel, standing on the ground (flat or sloped) along its own forward.
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"

namespace physics_test {

struct Truck {
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    std::vector<WheelCollider*> wheels;  // front left, front right, rear left, rear right
    static constexpr float kMass = 8000;
    static constexpr float kRadius = 0.55f;
    static constexpr float kTravel = 0.3f;
    // Springs that carry a quarter of the weight at half travel.
    static constexpr float kSpring = kMass / 4 * 9.81f / (0.5f * kTravel);
    static constexpr float kMountHeight = 0.85f;  // wheel mounts above the body's origin

    // Where the body's origin rests on flat ground at y = 0.
    static float RestHeight() { return kRadius + 0.5f * kTravel - kMountHeight; }
};

inline Truck MakeTruck(Engine& e, Vector3 position, Quaternion rotation = Quaternion(1, 0, 0, 0)) {
    Truck t;
    t.root = e.CreateObject("Truck");
    t.root->transform().SetPositionAndRotation(position, rotation);
    t.body = t.root->AddComponent<Rigidbody>();
    t.body->SetMass(Truck::kMass);
    t.body->SetAngularDrag(0.05f);
    auto* chassis = t.root->AddComponent<BoxCollider>();
    chassis->SetSize(Vector3(2.4f, 1.6f, 7.f));
    chassis->SetCenter(Vector3(0, 1.7f, 0));
    // Weight low, as a loaded truck's is.
    t.body->SetCenterOfMass(Vector3(0, 0.9f, 0));
    const float x = 1.05f, z = 2.6f;
    for (Vector3 at : {Vector3(-x, Truck::kMountHeight, z), Vector3(x, Truck::kMountHeight, z),
                       Vector3(-x, Truck::kMountHeight, -z), Vector3(x, Truck::kMountHeight, -z)}) {
        GameObject* g = e.CreateObject("Wheel");
        g->transform().SetParent(&t.root->transform(), false);
        g->transform().SetLocalPosition(at);
        auto* w = g->AddComponent<WheelCollider>();
        w->radius = Truck::kRadius;
        w->mass = 80;
        w->suspensionDistance = Truck::kTravel;
        w->suspensionSpring = {Truck::kSpring, 0.6f * 2.f * std::sqrt(Truck::kSpring * Truck::kMass / 4),
                               0.f};
        w->forwardFriction = {0.2f, 1.f, 0.8f, 0.75f, 1.f};
        w->sidewaysFriction = {0.25f, 1.f, 0.9f, 0.8f, 1.f};
        w->forceAppPointDistance = 0.3f;
        t.wheels.push_back(w);
    }
    return t;
}

// A 200 m square slab tilted by degrees about x: it falls away towards +z for positive angles.
inline GameObject* Slope(Engine& e, float degrees) {
    GameObject* g = Box(e, "Slope", Vector3(0), Vector3(200, 1, 200));
    const Quaternion q = math::Euler(Vector3(degrees, 0, 0));
    g->transform().SetPositionAndRotation(q * Vector3(0, -0.5f, 0), q);
    return g;
}

}  // namespace physics_test
