/*
 * Checks that lighting can be set by a scene component or through static calls, and that it
 * belongs to the current engine. Component values take effect when their object is committed;
 * static setters then change the same state, and unloading the scene restores the defaults.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/RenderSettings.h"

using namespace eng;

namespace {

TEST(RenderSettings, SceneComponentAppliesAndFacadeChangesTheCurrentEngine) {
    Assets<Material>::Add("RsDay", std::make_unique<Material>(ShaderKind::SkyGradient));
    Assets<Material>::Add("RsNight", std::make_unique<Material>(ShaderKind::SkyGradient));
    Engine e;
    // Created uncommitted, so the fields can be filled in first; the skybox is still null until
    // Commit.
    GameObject* g = e.CreateObject("Lighting", false);
    auto* rs = g->AddComponent<RenderSettings>();
    rs->skybox = AssetRef<Material>("RsDay");
    rs->fog = true;
    rs->fogEndDistance = 250;
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    e.Commit({g});
    EXPECT_EQ(RenderSettings::Skybox(), Assets<Material>::Find("RsDay"));
    EXPECT_TRUE(RenderSettings::Current().fog);
    EXPECT_FLOAT_EQ(RenderSettings::Current().fogEndDistance, 250);

    RenderSettings::SetSkybox(AssetRef<Material>("RsNight"));
    RenderSettings::SetAmbientColors({0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f});
    EXPECT_EQ(RenderSettings::Skybox(), Assets<Material>::Find("RsNight"));
    EXPECT_EQ(RenderSettings::Current().ambientEquatorColor, Color(0.4f, 0.5f, 0.6f));

    // A new scene starts from the defaults (or its own RenderSettings).
    e.UnloadScene();
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    EXPECT_FALSE(RenderSettings::Current().fog);
}

TEST(RenderSettings, EachEngineHasItsOwnLighting) {
    Engine a;
    RenderSettings::SetFog(true, Color::Red(), 1, 2);
    {
        Engine b;  // current while it lives
        EXPECT_FALSE(RenderSettings::Current().fog);
    }
    // Destroying b makes a current again, with the fog set before b existed still in place.
    EXPECT_TRUE(RenderSettings::Current().fog);
}

}  // namespace
