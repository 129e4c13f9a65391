/*
 * Finds the sun by walking the current engine's lights and taking the first that is directional,
 * and turns a light's transform into a unit direction.
 */
#include "platform/render/Light.h"
#include "platform/core/Reflection.h"

#include "platform/core/Engine.h"

namespace eng {

[[maybe_unused]] static const bool lightTypeRegistered = RegisterEnum<LightType>(
    {{"Directional", LightType::Directional}, {"Spot", LightType::Spot}, {"Point", LightType::Point}});

void Light::Describe(Schema<Light>& s) {
    SR_FIELDS(s, Light, type, color, intensity, shadows, range, spotAngle);
}
SR_REGISTER_COMPONENT(Light)

Light* Light::Sun() {
    Engine* e = Engine::CurrentOrNull();
    // With no current engine there is no sun, so callers must handle null.
    if (!e) return nullptr;
    for (Light* l : e->FindObjectsOfType<Light>())
        if (!l->IsLocal()) return l;
    return nullptr;
}

Vector3 Light::Direction() const {
    return glm::normalize(transform().Forward());
}

}  // namespace eng
