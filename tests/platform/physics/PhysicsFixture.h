/*
 * Builds collider objects in an Engine and steps it by a fixed frame time, so a test can set up a
 * scene, run it and then check poses or logged messages. Box makes the object and Ground goes
 * through it, while EventLog is attached by the test itself. Its log is never cleared here, so it
 * grows over successive RunFor calls.
 */
#pragma once
// Small builders for physics tests: boxes and spheres, static or with a body, and a behaviour
// that writes down every trigger and collision message it gets.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using namespace eng;

// Records "Enter:other", "Stay:other", "Exit:other", "Collision:other" (other = object name).
class EventLog : public Behaviour {
  public:
    std::vector<std::string> seen;
    // A copy of the latest collision, so tests can read it after the callback has returned.
    Collision lastCollision;
    void OnTriggerEnter(Collider& c) override { seen.push_back("Enter:" + c.gameObject().Name()); }
    void OnTriggerStay(Collider& c) override { seen.push_back("Stay:" + c.gameObject().Name()); }
    void OnTriggerExit(Collider& c) override { seen.push_back("Exit:" + c.gameObject().Name()); }
    void OnCollisionEnter(Collision& c) override {
        seen.push_back("Collision:" + c.gameObject()->Name());
        lastCollision = c;
    }
    int Count(const std::string& s) const { return int(std::count(seen.begin(), seen.end(), s)); }
    std::string Last() const { return seen.empty() ? "" : seen.back(); }
};

// The body is added only for a mass above 0; with the default the box is a bare collider.
inline GameObject* Box(Engine& e, const std::string& name, Vector3 pos, Vector3 size, float mass = 0,
                       bool trigger = false) {
    GameObject* g = e.CreateObject(name);
    g->transform().SetPosition(pos);
    auto* b = g->AddComponent<BoxCollider>();
    b->SetSize(size);
    b->SetIsTrigger(trigger);
    if (mass > 0) g->AddComponent<Rigidbody>()->SetMass(mass);
    return g;
}

// One metre thick and centred at -0.5, so its top face lies at y = 0.
inline GameObject* Ground(Engine& e, float size = 200) {
    return Box(e, "Ground", Vector3(0, -0.5f, 0), Vector3(size, 1, size));
}

// Adding 0.5 rounds to the nearest whole frame, so a quotient just under 5 still gives 5 frames.
inline void RunFor(Engine& e, float seconds, float dt = 0.02f) {
    const int frames = int(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) e.Frame(dt);
}

}  // namespace physics_test
