#pragma once
// Scene lighting: the sky material, the three ambient colours (sky above, equator at the
// horizon, ground below: normals blend between them) and distance fog. Each engine keeps one
// set; a RenderSettings component in a scene file applies its fields when the scene wakes, and
// game code changes them through the static facade:
//
//   eng::RenderSettings::SetSkybox(nightSkyBox);
//   eng::RenderSettings::SetAmbientColors(sky, equator, ground);
//   eng::RenderSettings::Skybox()->SetFloat("_Rotation", t);
//
// Unloading a scene puts the defaults back. A scene file may also carry the same values as its
// "lighting" settings block (applied before any Awake):
//
//   "settings": { "lighting": { "skybox": "DaySky", "fog": true, "fogEndDistance": 300 } }
#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Material.h"

namespace eng {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct SceneLighting {
    AssetRef<Material> skybox;                          // sky material; none: camera background colour
    Color ambientSkyColor{0.60f, 0.70f, 0.85f, 1};      // light from above
    Color ambientEquatorColor{0.46f, 0.48f, 0.50f, 1};  // light from the horizon
    Color ambientGroundColor{0.28f, 0.25f, 0.22f, 1};   // light from below
    float ambientIntensity = 1;                         // multiplier, 0..8
    bool fog = false;
    Color fogColor{0.72f, 0.78f, 0.84f, 1};
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 60;  // metres (Linear)
    float fogEndDistance = 400;   // metres (Linear), > start
    float fogDensity = 0.01f;     // per metre (Exponential modes), 0..1

    static void Describe(Schema<SceneLighting>& s);
};

// Designer fields mirror SceneLighting and are written flat in scene files.
class RenderSettings : public Behaviour {
  public:
    AssetRef<Material> skybox;  // sky material; none: camera background colour
    Color ambientSkyColor = SceneLighting{}.ambientSkyColor;
    Color ambientEquatorColor = SceneLighting{}.ambientEquatorColor;
    Color ambientGroundColor = SceneLighting{}.ambientGroundColor;
    float ambientIntensity = 1;  // multiplier, 0..8
    bool fog = false;
    Color fogColor = SceneLighting{}.fogColor;
    FogMode fogMode = FogMode::Linear;
    float fogStartDistance = 60;  // metres
    float fogEndDistance = 400;   // metres, > start
    float fogDensity = 0.01f;     // per metre, 0..1

    static void Describe(Schema<RenderSettings>& s);
    void Awake() override;  // applies settings to the scene

    // The current engine's lighting (defaults when no engine is current).
    static SceneLighting& Current();
    static void SetSkybox(const AssetRef<Material>& sky);
    static Material* Skybox();
    static void SetAmbientColors(const Color& sky, const Color& equator, const Color& ground);
    static void SetFog(bool on, const Color& color, float start, float end);
};

}  // namespace eng
