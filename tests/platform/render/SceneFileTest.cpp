/*
 * Checks that a scene written as JSON yields working render components and lighting, and that a
 * bad material name stops it. Build makes the objects and gathers settings or errors. The caller
 * then unloads the old scene, applies the settings and commits the new roots, after which the
 * usual lookups see the result.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RainEffect.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Skybox.h"
#include "platform/scene/SceneLoader.h"

using namespace eng;

namespace {

// What designers write: the render components and the lighting block, by their file names.
TEST(RenderSceneFile, ComponentsAndLightingLoadFromAScene) {
    // The skybox and material names in the scene are looked up among the material files under this
    // root.
    RenderAssets::SetRoot(std::string(SR_SOURCE_DIR) + "/assets");
    Engine e;
    SceneCatalog catalog;
    SceneText text{"test.json", R"({
      "settings": { "lighting": { "skybox": "NightSky", "fog": true, "fogMode": "Exponential", "fogDensity": 0.02,
                                   "ambientSkyColor": "#203050" } },
      "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "components": [
            { "type": "Camera", "fields": { "farClipPlane": 600, "clearFlags": "SolidColor", "rect": [0, 0, 0.5, 1] } },
            { "type": "RainEffect", "enabled": false, "fields": { "intensity": 0.9 } },
            { "type": "Skybox", "fields": { "material": "RainySky" } } ] },
        { "name": "Sun", "transform": { "rotation": [50, -30, 0] },
          "components": [ { "type": "Light", "fields": { "intensity": 0.8, "shadows": false } } ] },
        { "name": "Wheel", "components": [ { "type": "MeshRenderer", "fields": {
            "mesh": "Cylinder", "size": [1.1, 0.45, 1.1], "segments": 10, "materials": ["Tyre", "Metal"],
            "castShadows": false } } ] }
      ] })"};
    SceneBuild b = SceneLoader::Build(e, catalog, text);
    ASSERT_TRUE(b.ok) << (b.errors.empty() ? "" : b.errors[0]);
    // Unloading comes before ApplyAll because it resets lighting to the defaults and would wipe
    // out the new settings. The new roots are passed in because they already exist in this engine
    // and are still to be committed.
    e.UnloadScene(b.roots);
    b.settings.ApplyAll();
    e.Commit(b.roots);

    const SceneLighting& l = RenderSettings::Current();
    EXPECT_EQ(RenderSettings::Skybox(), Assets<Material>::Find("NightSky"));
    EXPECT_TRUE(l.fog);
    EXPECT_EQ(l.fogMode, FogMode::Exponential);
    // The last hex pair of #203050 is blue: 0x50 is 80, and 80/255 is about 0.31.
    EXPECT_NEAR(l.ambientSkyColor.b, 0x50 / 255.f, 1e-6f);
    Camera* cam = Camera::Main();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->farClipPlane, 600);
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
    // The enabled flag sits beside the fields in the JSON, not among them, and has to reach the
    // component too.
    EXPECT_FALSE(cam->gameObject().GetComponent<RainEffect>()->Enabled());
    EXPECT_EQ(cam->gameObject().GetComponent<Skybox>()->material.Get(), Assets<Material>::Find("RainySky"));
    auto* wheel = e.Find("Wheel")->GetComponent<MeshRenderer>();
    EXPECT_EQ(wheel->mesh, MeshShape::Cylinder);
    ASSERT_EQ(wheel->materials.size(), 2u);
    // Materials keep the order of the JSON list, so index 1 is the second name.
    EXPECT_EQ(wheel->SharedMaterial(1), Assets<Material>::Find("Metal"));
    // The scene has one light, so that is the one Sun returns.
    EXPECT_FALSE(Light::Sun()->shadows);
}

TEST(RenderSceneFile, AnUnknownMaterialRefusesTheScene) {
    Engine e;
    SceneCatalog catalog;
    // The JSON and the component type are valid; the material name alone must make the build fail.
    SceneText text{"bad.json", R"({ "objects": [ { "name": "Crate", "components": [
        { "type": "MeshRenderer", "fields": { "materials": ["NoSuchMaterial"] } } ] } ] })"};
    SceneBuild b = SceneLoader::Build(e, catalog, text);
    EXPECT_FALSE(b.ok);
    ASSERT_FALSE(b.errors.empty());
    // The error has to quote the name, so that whoever wrote the scene can find the entry.
    EXPECT_NE(b.errors[0].find("NoSuchMaterial"), std::string::npos) << b.errors[0];
}

}  // namespace
