/*
 * Describes the physics settings to the reflection schema and registers them as the "physics"
 * block, whose values Apply hands to the current engine's world.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/core/Reflection.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneSettings.h"

namespace eng {

void LayerPair::Describe(Schema<LayerPair>& s) {
    s.Field("a", &LayerPair::a).Field("b", &LayerPair::b);
}

void PhysicsSettings::Describe(Schema<PhysicsSettings>& s) {
    s.Field("gravity", &PhysicsSettings::gravity)
        .Field("ignoreLayerCollisions", &PhysicsSettings::ignoreLayerCollisions)
        .Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers);
}

// The pair list replaces the world's whole layer table, so an empty list also undoes earlier
// IgnoreLayerCollision calls.
void PhysicsSettings::Apply(const PhysicsSettings& s) {
    PhysicsWorld& w = Engine::Current().Get<PhysicsWorld>();
    w.SetGravity(s.gravity);
    w.queriesHitTriggers = s.queriesHitTriggers;
    std::vector<std::pair<int, int>> pairs;
    for (const LayerPair& p : s.ignoreLayerCollisions) pairs.emplace_back(p.a, p.b);
    w.SetIgnoredLayerPairs(pairs);
}

namespace {
// Initialising this constant performs the registration; its value is not read.
[[maybe_unused]] const bool kRegistered =
    SceneSettings::Register<PhysicsSettings>("physics", &PhysicsSettings::Apply);
}

}  // namespace eng
