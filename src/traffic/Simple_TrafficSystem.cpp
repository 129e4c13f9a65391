/*
 * Turns trigger events from objects tagged Bus or Player into two effects: the wheels' flag is
 * written at once, while the parent's waypoint mover is paused or resumed by a coroutine after a
 * delay. Other colliders are ignored.
 */
#include "traffic/Simple_TrafficSystem.h"

#include "core/Describe.h"
#include "platform/core/Reflection.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/physics/Collider.h"
#include "traffic/moveTyre.h"

void Simple_TrafficSystem::Describe(eng::Schema<Simple_TrafficSystem>& s) {
    SR_OPTIONAL(s, Simple_TrafficSystem, handler, "pedestrians");
}
SR_REGISTER_COMPONENT(Simple_TrafficSystem)

bool Simple_TrafficSystem::IsPlayer(const eng::Collider& other) {
    const eng::GameObject& g = other.gameObject();
    return g.CompareTag("Bus") || g.CompareTag("Player");
}

eng::WaypointMover* Simple_TrafficSystem::Mover() const {
    eng::Transform* parent = transform().Parent();
    return parent ? parent->gameObject().GetComponent<eng::WaypointMover>() : nullptr;
}

void Simple_TrafficSystem::HoldWheels(bool held) {
    // A set tyres flag makes moveTyre::Update return early, so the wheel stops turning; empty
    // references are skipped.
    for (auto& w : handler)
        if (w) w->tyres = held;
}

void Simple_TrafficSystem::OnTriggerEnter(eng::Collider& other) {
    if (!IsPlayer(other)) return;
    HoldWheels(true);
    StartCoroutine(PauseLater());
}

void Simple_TrafficSystem::OnTriggerExit(eng::Collider& other) {
    if (!IsPlayer(other)) return;
    HoldWheels(false);
    StartCoroutine(ResumeLater());
}

eng::Routine Simple_TrafficSystem::PauseLater() {
    co_await eng::Seconds(0.5);
    // The mover is looked up after the wait, so a parent changed or lost meanwhile is taken into
    // account.
    if (auto* m = Mover()) m->Pause();
}

eng::Routine Simple_TrafficSystem::ResumeLater() {
    co_await eng::Seconds(2);
    if (auto* m = Mover()) m->Resume();
}
