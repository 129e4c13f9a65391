#pragma once
// The scene's "physics" settings block: gravity, the layer pairs that never collide and whether
// queries see triggers. A scene without the block gets these defaults.
//
//   "settings": { "physics": { "gravity": [0, -9.81, 0],
//                              "ignoreLayerCollisions": [ { "a": 8, "b": 9 } ] } }
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace eng {

struct LayerPair {
    int a = 0;  // layer, 0..31
    int b = 0;  // layer, 0..31
    static void Describe(Schema<LayerPair>& s);
};

struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};                 // m/s^2
    std::vector<LayerPair> ignoreLayerCollisions;  // pairs of layers that pass through each other
    bool queriesHitTriggers = true;                // whether ray and overlap queries see triggers

    static void Describe(Schema<PhysicsSettings>& s);
    // Hands the settings to the current engine's world.
    static void Apply(const PhysicsSettings& settings);
};

}  // namespace eng
