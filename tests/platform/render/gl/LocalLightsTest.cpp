// Spot and point lights: a headlight's cone lights the ground it points at and nothing beside
// it, fading with distance; the sun stays the first directional light whatever comes first.
#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"

using namespace eng;
using testgl::GlTestContext;
using testgl::Pixel;

namespace {

// The camera hangs 30 m above the ground and looks straight down. With a 60 degree view it sees
// about 17 m to each side of the middle, which keeps the sampled points, up to 12 m out, inside
// the picture.
class LocalLights : public ::testing::Test {
  protected:
    void SetUp() override {
        // Quality is global, so a level left by another test could change the lighting measured
        // here.
        QualitySettings::ResetToDefault();
        Assets<Material>::Add("TGround",
                              std::make_unique<Material>(ShaderKind::Lit, Color{0.8f, 0.8f, 0.8f}));
        // A night: a faint sun and little ambient light.
        RenderSettings::Current().ambientIntensity = 0.1f;
        GameObject* sun = e.CreateObject("Sun");
        sun->transform().SetRotation(math::LookRotation(Vector3(0, -1, 0.2f)));
        // The sun stays this weak so that a lamp of intensity 3 stands out clearly from ground it
        // does not reach.
        sun->AddComponent<Light>()->intensity = 0.05f;
        GameObject* ground = e.CreateObject("Ground");
        auto* r = ground->AddComponent<MeshRenderer>();
        r->mesh = MeshShape::Plane;
        r->size = {60, 1, 60};
        r->materials.emplace_back("TGround");
        GameObject* c = e.CreateObject("Camera");
        c->transform().SetPosition({0, 30, 0});
        c->transform().SetEulerAngles({90, 0, 0});
        cam = c->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color::Black();
    }
    // RenderSettings is global too; without this the night would carry over into later tests.
    void TearDown() override { RenderSettings::Current() = SceneLighting{}; }
    // The direction matters for spot lights; a point light ignores it. Tests may change fields on
    // the returned light before drawing, as the point light test does with range.
    Light* Lamp(LightType type, Vector3 at, Vector3 towards) {
        GameObject* g = e.CreateObject("Lamp");
        g->transform().SetPosition(at);
        g->transform().SetRotation(math::LookRotation(towards));
        auto* l = g->AddComponent<Light>();
        l->type = type;
        l->color = Color::White();
        l->intensity = 3;
        l->range = 20;
        l->spotAngle = 40;
        l->shadows = false;
        return l;
    }
    float Luma(const RgbaImage& img, Vector3 p) {
        // Aspect 1 fits the square 256 x 256 pictures; another shape of target would need its own
        // ratio here. A point outside the view is clamped to the border by AtViewport, so it reads
        // a wrong pixel instead of failing.
        const Vector3 v = cam->WorldToViewportPoint(p, 1.f);
        return gl.AtViewport(img, v.x, v.y).Luma();
    }

    Engine e;
    GlTestContext gl;
    Camera* cam = nullptr;
};

TEST_F(LocalLights, ASpotLightsItsConeOnTheGroundAndNothingBesideIt) {
    SR_OPEN_GL(gl, 256, 256);
    // A headlight 1.5 m up, tilted down onto the ground 8 m ahead.
    Light* head = Lamp(LightType::Spot, {0, 1.5f, -6}, glm::normalize(Vector3(0, -1.5f, 8)));
    const RgbaImage lit = gl.Draw(e);
    // The beam's axis meets the ground at z -6 + 8 = 2, the first point. The second is 10 m to the
    // side at 8 m ahead, about 51 degrees off and far outside the 20 degree half angle. The third
    // lies 6 m behind the lamp.
    const float inCone = Luma(lit, {0, 0, 2}), beside = Luma(lit, {-10, 0, 2}),
                behind = Luma(lit, {0, 0, -12});
    EXPECT_GT(inCone, beside + 80) << "in the cone " << inCone << ", beside it " << beside;
    EXPECT_LT(std::abs(beside - behind), 6) << "behind the lamp it is as dark as beside the cone";
    // At z 11 the ground is 17 m from the lamp, within its range of 20 and still inside the cone,
    // so the drop comes from fading and not from the cone's edge.
    EXPECT_GT(inCone, Luma(lit, {0, 0, 11}) + 20) << "the light fades towards its range";
    // The spot is far stronger than the sun, yet brightness must not make it the sun.
    EXPECT_EQ(Light::Sun()->type, LightType::Directional);

    head->gameObject().SetActive(false);
    const RgbaImage off = gl.Draw(e);
    // This compares with the unlit ground of the first picture, so a lamp that kept shining while
    // inactive would show.
    EXPECT_LT(std::abs(Luma(off, {0, 0, 2}) - beside), 6) << "switched off, the road is dark again";
}

TEST_F(LocalLights, APointLightLightsAllRoundWithinItsRange) {
    SR_OPEN_GL(gl, 256, 256);
    Light* lamp = Lamp(LightType::Point, {0, 2, 0}, {0, 0, 1});
    lamp->range = 8;
    const RgbaImage img = gl.Draw(e);
    // This point is about 12.2 m from the lamp, past its range of 8, so it gives the level of sun
    // and ambient light alone. The four points below are about 2.8 m away, one on each side.
    const float far = Luma(img, {0, 0, 12});
    for (Vector3 p : {Vector3(2, 0, 0), Vector3(-2, 0, 0), Vector3(0, 0, 2), Vector3(0, 0, -2)})
        EXPECT_GT(Luma(img, p), far + 60) << p.x << ", " << p.z;
}

// Each draw takes only the lights that can reach it: two lamps over two boxes of their own
// material light each its own box, and a box out of reach, drawn in one run with a lit one,
// stays as dark as the unlit night.
TEST_F(LocalLights, EachDrawTakesTheLightsThatReachIt) {
    SR_OPEN_GL(gl, 256, 256);
    Assets<Material>::Add("TBoxB", std::make_unique<Material>(ShaderKind::Lit, Color{0.8f, 0.8f, 0.8f}));
    auto box = [&](Vector3 at, const char* material) {
        auto* r = e.CreateObject("Box")->AddComponent<MeshRenderer>();
        r->gameObject().transform().SetPosition(at);
        r->mesh = MeshShape::Box;
        r->materials.emplace_back(material);
    };
    box({0, 0.5f, 10}, "TGround");  // out of reach, first in its run
    box({-10, 0.5f, 0}, "TGround");
    box({10, 0.5f, 0}, "TBoxB");
    const RgbaImage dark = gl.Draw(e);
    for (float x : {-10.f, 10.f}) Lamp(LightType::Spot, {x, 3, 0}, {0, -1, 0})->range = 8;
    const RgbaImage lit = gl.Draw(e);
    const Vector3 a(-10, 1, 0), b(10, 1, 0), c(0, 1, 10);
    EXPECT_GT(Luma(lit, a), Luma(dark, a) + 60) << "the left lamp's box";
    EXPECT_GT(Luma(lit, b), Luma(dark, b) + 60) << "the right lamp's box";
    EXPECT_LT(std::abs(Luma(lit, c) - Luma(dark, c)), 3) << "the box out of reach";
}

}  // namespace
