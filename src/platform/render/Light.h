#pragma once
// A light shining along its object's +Z. The first enabled directional one is the sun that
// lights the scene (the level switches between a day and a night sun by showing one of them).
// Spot and point lights (headlights, lamps) light what lies within their range, without
// shadows; the renderer takes the few nearest the camera.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace eng {

enum class LightType { Directional, Spot, Point };

class Light : public Behaviour {
  public:
    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.88f, 1};  // linear RGB, 0..1
    float intensity = 1;              // multiplier, 0..8
    bool shadows = true;              // casts shadows where the quality level has them (the sun only)
    float range = 10;                 // m, spot and point: the light fades to nothing there
    float spotAngle = 30;             // degrees, spot: the full angle of its cone, 1..179

    static void Describe(Schema<Light>& s);
    // The light that lights the current scene: the first enabled directional one, or null.
    static Light* Sun();
    Vector3 Direction() const;  // unit vector the light travels along
    bool IsLocal() const { return type != LightType::Directional; }
};

}  // namespace eng
