/*
 * Keeps one SceneLighting per engine in a service and routes reads and writes to it through
 * Current(). Values arrive from the "lighting" settings block, from a component's Awake, or from
 * the static setters, and the last writer wins.
 */
#include "platform/render/RenderSettings.h"
#include "platform/core/Reflection.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneSettings.h"

namespace eng {

namespace {
class LightingService : public Service {
  public:
    SceneLighting lighting;
    // Assigning a fresh value restores every default, so no setting leaks into the next scene.
    void SceneUnloaded() override { lighting = SceneLighting{}; }
};
}  // namespace

[[maybe_unused]] static const bool fogModeRegistered = RegisterEnum<FogMode>({
    {"Linear", FogMode::Linear},
    {"Exponential", FogMode::Exponential},
    {"ExponentialSquared", FogMode::ExponentialSquared},
});

void SceneLighting::Describe(Schema<SceneLighting>& s) {
    SR_FIELDS(s, SceneLighting, skybox, ambientSkyColor, ambientEquatorColor, ambientGroundColor,
              ambientIntensity, fog, fogColor, fogMode, fogStartDistance, fogEndDistance, fogDensity);
}

// The block replaces the whole set at once, fields it leaves out included.
[[maybe_unused]] static const bool lightingBlockRegistered = SceneSettings::Register<SceneLighting>(
    "lighting", [](const SceneLighting& l) { RenderSettings::Current() = l; });

void RenderSettings::Describe(Schema<RenderSettings>& s) {
    SR_FIELDS(s, RenderSettings, skybox, ambientSkyColor, ambientEquatorColor, ambientGroundColor,
              ambientIntensity, fog, fogColor, fogMode, fogStartDistance, fogEndDistance, fogDensity);
}
SR_REGISTER_COMPONENT(RenderSettings)

void RenderSettings::Awake() {
    // Copies every field, even untouched ones: after a block with fogEndDistance 300, a component
    // left at its default writes 400. A new lighting field needs a line here too.
    SceneLighting& l = Current();
    l.skybox = skybox;
    l.ambientSkyColor = ambientSkyColor;
    l.ambientEquatorColor = ambientEquatorColor;
    l.ambientGroundColor = ambientGroundColor;
    l.ambientIntensity = ambientIntensity;
    l.fog = fog;
    l.fogColor = fogColor;
    l.fogMode = fogMode;
    l.fogStartDistance = fogStartDistance;
    l.fogEndDistance = fogEndDistance;
    l.fogDensity = fogDensity;
}

SceneLighting& RenderSettings::Current() {
    if (Engine* e = Engine::CurrentOrNull()) return e->Get<LightingService>().lighting;
    // Without a current engine, callers share this one static set, which SceneUnloaded does not
    // reset.
    static SceneLighting detached;
    return detached;
}

void RenderSettings::SetSkybox(const AssetRef<Material>& sky) {
    Current().skybox = sky;
}

Material* RenderSettings::Skybox() {
    return Current().skybox.Get();
}

void RenderSettings::SetAmbientColors(const Color& sky, const Color& equator, const Color& ground) {
    SceneLighting& l = Current();
    l.ambientSkyColor = sky;
    l.ambientEquatorColor = equator;
    l.ambientGroundColor = ground;
}

// Leaves fogMode and fogDensity as they were; the distances matter only in Linear mode.
void RenderSettings::SetFog(bool on, const Color& color, float start, float end) {
    SceneLighting& l = Current();
    l.fog = on;
    l.fogColor = color;
    l.fogStartDistance = start;
    l.fogEndDistance = end;
}

}  // namespace eng
