#pragma once
// The sun: a directional light shining along its object's +Z. The first enabled one lights
// the scene (the level switches between a day and a night sun by showing one of them).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace eng {

enum class LightType { Directional };

class Light : public Behaviour {
  public:
    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.88f, 1};  // linear RGB, 0..1
    float intensity = 1;              // multiplier, 0..8
    bool shadows = true;              // casts shadows where the quality level has them

    static void Describe(Schema<Light>& s);
    // The light that lights the current scene: the first enabled one, or null.
    static Light* Sun();
    Vector3 Direction() const;  // unit vector the light travels along
};

}  // namespace eng
