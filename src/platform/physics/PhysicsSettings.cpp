/*
 * Registers the scene's physics block by name at static initialisation and copies its values into
 * the current engine's world through Apply.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/core/Reflection.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneSettings.h"

namespace eng {

void LayerPair::Describe(Schema<LayerPair>& s) {
    SR_FIELDS(s, LayerPair, a, b);
}

void PhysicsSettings::Describe(Schema<PhysicsSettings>& s) {
    SR_FIELDS(s, PhysicsSettings, gravity, ignoreLayerCollisions, queriesHitTriggers);
}

void PhysicsSettings::Apply(const PhysicsSettings& s) {
    PhysicsWorld& w = Engine::Current().Get<PhysicsWorld>();
    w.SetGravity(s.gravity);
    w.queriesHitTriggers = s.queriesHitTriggers;
    std::vector<std::pair<int, int>> pairs;
    for (const LayerPair& p : s.ignoreLayerCollisions) pairs.emplace_back(p.a, p.b);
    // Replaces the whole ignore table, so an empty list lets all layers collide again; pairs
    // outside 0..31 are skipped with a warning.
    w.SetIgnoredLayerPairs(pairs);
}

namespace {
// Exists for the registering call; nothing here reads the flag.
[[maybe_unused]] const bool kRegistered =
    SceneSettings::Register<PhysicsSettings>("physics", &PhysicsSettings::Apply);
}

}  // namespace eng
