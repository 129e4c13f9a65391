#include <gtest/gtest.h>

#include <algorithm>

#include "GlTestContext.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RainEffect.h"
#include "platform/render/RenderSettings.h"

using namespace eng;
using testgl::GlTestContext;
using testgl::Pixel;

namespace {

// The asset registry takes ownership and the returned pointer is for setting properties. Shapes
// and the skybox then refer to the material by this name.
Material* AddMaterial(const char* name, ShaderKind kind, Color c) {
    return Assets<Material>::Add(name, std::make_unique<Material>(kind, c));
}

// Green, turning red on faces steeper than 30 to 45 degrees.
Material* GroundMaterial(const char* name) {
    Material* m = AddMaterial(name, ShaderKind::Lit, {0.2f, 0.8f, 0.2f});
    m->SetColor("_SteepColor", {0.8f, 0.25f, 0.2f});
    m->SetFloat("_SteepFrom", 30);
    m->SetFloat("_SteepTo", 45);
    return m;
}

class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QualitySettings::ResetToDefault();
        Material* sky = AddMaterial("TSky", ShaderKind::SkyGradient, Color::White());
        sky->SetColor("_SkyTint", {0.1f, 0.2f, 0.9f});
        sky->SetColor("_HorizonColor", {0.85f, 0.85f, 0.85f});
        sky->SetColor("_GroundColor", {0.3f, 0.3f, 0.3f});
        // Without clouds or a sun disc, the top of the picture is the plain gradient and its
        // colour can be predicted.
        sky->SetFloat("_CloudCover", 0);
        sky->SetFloat("_SunSize", 0);
        AddMaterial("TWhite", ShaderKind::Lit, {0.9f, 0.9f, 0.9f});
        AddMaterial("TRedUnlit", ShaderKind::Unlit, {1, 0, 0});
        AddMaterial("TGreenUnlit", ShaderKind::Unlit, {0, 1, 0});
    }
    // The shadow test changes the level, so it is put back afterwards as well as before.
    void TearDown() override { QualitySettings::ResetToDefault(); }

    Camera* MainCamera(Vector3 pos, Vector3 lookAt, CameraClearFlags clear = CameraClearFlags::Skybox) {
        GameObject* g = e.CreateObject("Main Camera");
        g->SetTag("MainCamera");
        g->transform().SetPosition(pos);
        g->transform().LookAt(lookAt);
        auto* c = g->AddComponent<Camera>();
        c->clearFlags = clear;
        c->backgroundColor = Color::Black();
        c->farClipPlane = 200;
        return c;
    }
    // A map camera looking straight down on the origin, drawing 20 m across into "TestMap".
    Camera* MapCamera() {
        GameObject* g = e.CreateObject("MiniMapCamera");
        g->transform().SetPosition({0, 100, 0});
        g->transform().SetEulerAngles({90, 0, 0});
        auto* c = g->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = 10;
        c->targetTexture = "TestMap";
        c->targetSize = {64, 64};
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = Color::Black();
        return c;
    }
    Light* Sun(Vector3 travels) {
        GameObject* g = e.CreateObject("Sun");
        g->transform().SetRotation(math::LookRotation(travels));
        auto* l = g->AddComponent<Light>();
        l->color = Color::White();
        return l;
    }
    MeshRenderer* Shape(MeshShape s, Vector3 size, Vector3 pos, const char* material, float yaw = 0) {
        GameObject* g = e.CreateObject("Shape");
        g->transform().SetPosition(pos);
        g->transform().SetEulerAngles({0, yaw, 0});
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = s;
        r->size = size;
        r->materials.emplace_back(material);
        return r;
    }

    Engine e;
    GlTestContext gl;
};

TEST_F(RendererTest, SkyAtTheTopAndALitBoxBrighterOnItsLitFace) {
    SR_OPEN_GL(gl, 480, 320);
    RenderSettings::SetSkybox(AssetRef<Material>("TSky"));
    Camera* cam = MainCamera({0, 2, -10}, {0, 1.5f, 0});
    Sun(glm::normalize(Vector3(0.8f, -0.5f, 0.3f)));  // from the front left
    Shape(MeshShape::Box, {3, 3, 3}, {0, 1.5f, 0}, "TWhite", 45);
    RgbaImage img = gl.Draw(e);

    Pixel top = GlTestContext::At(img, 240, 2);
    EXPECT_GT(top.b, top.r + 60) << "sky zenith colour expected at the top";
    // The two faces turned towards the camera: front left (lit) and front right (shaded).
    float aspect = 480.f / 320.f;
    // After the 45 degree turn the faces look along the diagonals, and their centres lie half the
    // box's 3 m from its middle: about (-1.06, 1.5, -1.06) here.
    Vector3 leftFace = Vector3(0, 1.5f, 0) + 1.5f * glm::normalize(Vector3(-1, 0, -1));
    Vector3 rightFace = Vector3(0, 1.5f, 0) + 1.5f * glm::normalize(Vector3(1, 0, -1));
    Vector3 l = cam->WorldToViewportPoint(leftFace, aspect), r = cam->WorldToViewportPoint(rightFace, aspect);
    Pixel lit = gl.AtViewport(img, l.x, l.y), shaded = gl.AtViewport(img, r.x, r.y);
    // The sun meets the left face at a cosine of about 0.79. For the right face the value is about
    // -0.36, so that face turns away and gets ambient light alone.
    EXPECT_GT(lit.Luma(), shaded.Luma() + 40) << "lit " << lit.Luma() << " shaded " << shaded.Luma();
    EXPECT_GT(shaded.Luma(), 25) << "ambient light keeps shaded faces visible";
    EXPECT_EQ(top.a, 255);
}

TEST_F(RendererTest, HeightFieldSlopesShadeSmoothlyTowardsTheirCrest) {
    SR_OPEN_GL(gl, 480, 320);
    Camera* cam = MainCamera({0, 14, -8}, {0, 1, 0}, CameraClearFlags::SolidColor);
    Sun(glm::normalize(Vector3(0.8f, -0.6f, 0)));  // from the west, onto the ridge's west slope
    AddMaterial("TGrey", ShaderKind::Lit, {0.45f, 0.45f, 0.45f});  // the lit slope stays below white
    // A ridge along z, its crest at x = 0: two plane faces across, each made of two triangles.
    MeshRenderer* ridge = Shape(MeshShape::HeightField, {8, 4, 8}, {0, 0, 0}, "TGrey");
    ridge->heightResolution = 3;
    for (int z = 0; z < 3; ++z) ridge->heights.insert(ridge->heights.end(), {0.f, 1.f, 0.f});
    RgbaImage img = gl.Draw(e);
    float aspect = 480.f / 320.f;
    auto luma = [&](float x) {
        Vector3 p = cam->WorldToViewportPoint({x, 4 + x, 0}, aspect);  // on the west slope
        return gl.AtViewport(img, p.x, p.y).Luma();
    };
    // Facing the sun at its foot, turning up towards the crest: darker the higher it goes,
    // not one colour for the whole face.
    EXPECT_GT(luma(-3.2f), luma(-0.8f) + 20)
        << luma(-3.2f) << " at the foot, " << luma(-0.8f) << " near the crest";
}

TEST_F(RendererTest, FogThickensTowardsTheFarPlaneAndNothingDrawsBeyondIt) {
    SR_OPEN_GL(gl, 480, 320);
    // The near box's front is at 11, just past the start of the fog, and the far box's front is at
    // 89, 6 short of its end.
    RenderSettings::SetFog(true, {0.8f, 0.8f, 0.8f}, 10, 95);
    Camera* cam = MainCamera({0, 0, 0}, {0, 0, 1}, CameraClearFlags::SolidColor);
    cam->farClipPlane = 100;
    Shape(MeshShape::Box, {2, 2, 2}, {-3, 0, 12}, "TRedUnlit");
    Shape(MeshShape::Box, {12, 12, 2}, {12, 0, 90}, "TRedUnlit");
    // It stands far enough to the side that the nearer boxes do not cover it: its sample point
    // lies at 40 / 129 = 0.31 of the depth, while the far box ends at about 18 / 89 = 0.20.
    Shape(MeshShape::Box, {30, 30, 2}, {40, -20, 130}, "TRedUnlit");  // past the far plane
    RgbaImage img = gl.Draw(e);
    float aspect = 1.5f;
    auto at = [&](Vector3 p) {
        Vector3 v = cam->WorldToViewportPoint(p, aspect);
        return gl.AtViewport(img, v.x, v.y);
    };
    Pixel near = at({-3, 0, 11}), far = at({12, 0, 89}), beyond = at({40, -20, 129});
    EXPECT_GT(near.r, 200);
    // The boxes are pure unlit red, so green in their pixels can come from the fog alone and
    // measures how thick it is.
    EXPECT_LT(near.g, 60);
    EXPECT_GT(far.g, 150) << "the far box should be mostly fog";
    EXPECT_LT(std::abs(far.r - far.g), 60);
    EXPECT_LT(beyond.r + beyond.g + beyond.b, 10) << "beyond the far plane only the background shows";
}

TEST_F(RendererTest, MinimapCameraDrawsIntoATextureThatAnInterfaceImageShows) {
    SR_OPEN_GL(gl, 320, 240);
    MainCamera({0, 0, -50}, {0, 0, -60}, CameraClearFlags::SolidColor);
    MapCamera();
    Shape(MeshShape::Plane, {100, 1, 100}, {0, 0, 0}, "TGreenUnlit");
    Shape(MeshShape::Box, {4, 1, 4}, {0, 1, 0}, "TRedUnlit");
    RgbaImage img = gl.Draw(e, [](gl::UiPainter& ui) {
        ui.DrawImage({20, 20, 100, 100}, Color::White(), "TestMap");
    });
    Pixel centre = GlTestContext::At(img, 70, 70), edge = GlTestContext::At(img, 25, 25),
          outside = GlTestContext::At(img, 200, 200);
    EXPECT_GT(centre.r, 200) << "the box seen from above";
    EXPECT_GT(edge.g, 200) << "the ground around it";
    EXPECT_LT(outside.r + outside.g + outside.b, 10);
    EXPECT_EQ(gl.renderer->Stats().cameras, 2);
}

// A camera drawn after another that clears the whole screen (a level's opening shot over the
// vehicle's camera) leaves nothing of it to see: the one below is not drawn. One that covers
// part of the screen, or clears only depth, is drawn over it.
TEST_F(RendererTest, ACameraHiddenUnderAWholeScreenOneDrawnAfterItIsNotDrawn) {
    struct Case {
        const char* name;
        CameraClearFlags clear;
        Vector4 rect;
        int cameras;
    };
    const Case cases[] = {
        {"whole screen, solid colour", CameraClearFlags::SolidColor, {0, 0, 1, 1}, 1},
        {"whole screen, sky", CameraClearFlags::Skybox, {0, 0, 1, 1}, 1},
        {"depth only", CameraClearFlags::Depth, {0, 0, 1, 1}, 2},
        {"a corner", CameraClearFlags::SolidColor, {0, 0, 0.5f, 0.5f}, 2},
    };
    SR_OPEN_GL(gl, 96, 64);
    MainCamera({0, 0, -10}, {0, 0, 0}, CameraClearFlags::SolidColor);
    Shape(MeshShape::Box, {4, 4, 4}, {0, 0, 0}, "TRedUnlit");
    Shape(MeshShape::Box, {4, 4, 4}, {0, 100, 0}, "TGreenUnlit");
    GameObject* shot = e.CreateObject("OpeningShot");
    shot->transform().SetPosition({0, 100, -10});
    shot->transform().LookAt({0, 100, 0});
    auto* c = shot->AddComponent<Camera>();
    c->depth = 1;
    c->backgroundColor = Color::Black();
    for (const Case& k : cases) {
        c->clearFlags = k.clear;
        c->rect = k.rect;
        RgbaImage img = gl.Draw(e);
        EXPECT_EQ(gl.renderer->Stats().cameras, k.cameras) << k.name;
        // The upper camera's green box in the middle of its view whichever way.
        EXPECT_GT(gl.AtViewport(img, k.rect.x + k.rect.z / 2, k.rect.y + k.rect.w / 2).g, 150) << k.name;
    }
}

// A map camera drawing every second frame keeps its picture in between, but its marker's
// layer is laid over it every frame: the marker never lags, the ground may by a frame.
TEST_F(RendererTest, AMapOnItsOwnBeatKeepsItsGroundButMovesItsMarkerEveryFrame) {
    SR_OPEN_GL(gl, 160, 160);
    MainCamera({0, 0, -50}, {0, 0, -60}, CameraClearFlags::SolidColor);
    Camera* m = MapCamera();
    m->renderInterval = 2;
    m->overlayMask = 1 << 9;
    MeshRenderer* prop = Shape(MeshShape::Box, {3, 1, 3}, {-5, 1, 5}, "TGreenUnlit");
    MeshRenderer* marker = Shape(MeshShape::Box, {3, 1, 3}, {5, 2, 5}, "TRedUnlit");
    marker->gameObject().SetLayer(9);
    // The map fills the screen; world x to the right, z up the picture, 8 pixels a metre.
    auto draw = [&] {
        return gl.Draw(e, [](gl::UiPainter& ui) {
            ui.DrawImage({0, 0, 160, 160}, Color::White(), "TestMap");
        });
    };
    auto at = [](const RgbaImage& img, float x, float z) {
        return GlTestContext::At(img, int(80 + x * 8), int(80 - z * 8));
    };
    RgbaImage first = draw();
    EXPECT_GT(at(first, -5, 5).g, 200);
    EXPECT_GT(at(first, 5, 5).r, 200);
    EXPECT_EQ(gl.renderer->Stats().cameras, 3) << "the screen, the map's picture and its overlay";

    prop->transform().SetPosition({-5, 1, -5});
    marker->transform().SetPosition({5, 2, -5});
    RgbaImage between = draw();
    EXPECT_EQ(gl.renderer->Stats().cameras, 2) << "the screen and the overlay only";
    EXPECT_EQ(gl.renderer->Stats().keptPictures, 1);
    EXPECT_GT(at(between, 5, -5).r, 200) << "the marker moved this frame";
    EXPECT_LT(at(between, 5, 5).r, 10) << "and left no trace where it was";
    EXPECT_GT(at(between, -5, 5).g, 200) << "the ground is last frame's";

    RgbaImage next = draw();
    EXPECT_EQ(gl.renderer->Stats().cameras, 3);
    EXPECT_GT(at(next, -5, -5).g, 200) << "and catches up on its beat";
    EXPECT_LT(at(next, -5, 5).g, 10);
    EXPECT_GT(at(next, 5, -5).r, 200);
}

TEST_F(RendererTest, ShadowsDarkenTheGroundOnlyOnLevelsThatHaveThem) {
    SR_OPEN_GL(gl, 320, 240);
    // Equal ambient colours from above, the side and below leave the sun and its shadow as the
    // cause of differences on the ground.
    RenderSettings::SetAmbientColors({0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f});
    Camera* cam = MainCamera({0, 14, -14}, {0, 0, 0}, CameraClearFlags::SolidColor);
    Sun(glm::normalize(Vector3(1, -1, 0)));  // from the left at 45 degrees: the shadow lies to the right
    Shape(MeshShape::Plane, {60, 1, 60}, {0, 0, 0}, "TWhite");
    Shape(MeshShape::Box, {2, 4, 2}, {0, 2, 0}, "TWhite");
    float aspect = 320.f / 240.f;
    auto ground = [&](const RgbaImage& img, Vector3 p) {
        Vector3 v = cam->WorldToViewportPoint(p, aspect);
        return gl.AtViewport(img, v.x, v.y).Luma();
    };
    // At 45 degrees the 4 m high box throws its shadow from its side at x 1 to x 5, so x 3 is in
    // the middle of it. The other point lies on the side the light comes from.
    const Vector3 inShadow(3, 0, 0), inSun(-3, 0, -3);
    QualitySettings::SetQualityLevel(1);
    // Stops here if level 1 has no shadows, since the comparison below would then say nothing
    // about the renderer.
    ASSERT_TRUE(QualitySettings::InEffect().shadows);
    RgbaImage withShadows = gl.Draw(e);
    EXPECT_TRUE(gl.renderer->Stats().shadows);
    EXPECT_LT(ground(withShadows, inShadow), ground(withShadows, inSun) - 60);
    QualitySettings::SetQualityLevel(0);
    RgbaImage without = gl.Draw(e);
    EXPECT_FALSE(gl.renderer->Stats().shadows);
    // With shadows off both points get the same sun and ambient light, so a box that still
    // darkened one of them would show.
    EXPECT_NEAR(ground(without, inShadow), ground(without, inSun), 6);
}

// Casters at rest keep their depth in the shadow map; only moving ones are drawn each frame.
// Whatever moves, shows or hides, the picture must be the one every caster drawn afresh gives.
TEST_F(RendererTest, StaticShadowCastersAreKeptAndTheShadowsMatchDrawingEveryCaster) {
    SR_OPEN_GL(gl, 200, 150);
    RenderSettings::SetAmbientColors({0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f});
    Camera* cam = MainCamera({0, 14, -14}, {0, 0, 0}, CameraClearFlags::SolidColor);
    Sun(glm::normalize(Vector3(1, -1, 0.3f)));
    Shape(MeshShape::Plane, {60, 1, 60}, {0, 0, 0}, "TWhite");
    MeshRenderer* post = Shape(MeshShape::Box, {1, 5, 1}, {-4, 2.5f, 2}, "TWhite");
    MeshRenderer* hut = Shape(MeshShape::Box, {3, 3, 3}, {4, 1.5f, 4}, "TWhite");
    MeshRenderer* truck = Shape(MeshShape::Box, {2, 3, 4}, {0, 1.5f, -4}, "TWhite");
    QualitySettings::SetQualityLevel(1);
    gl::Renderer& r = *gl.renderer;
    auto mostApart = [](const RgbaImage& a, const RgbaImage& b) {
        int most = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            most = std::max(most, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
        return most;
    };
    // Two frames drawn from the kept depth, the second against the plain path.
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        gl.Draw(e);
        RgbaImage kept = gl.Draw(e);
        const int casters = r.Stats().shadowCasters, fresh = r.Stats().shadowMapsKept;
        r.SetShadowCaching(false);
        RgbaImage plain = gl.Draw(e);
        r.SetShadowCaching(true);
        EXPECT_LE(mostApart(kept, plain), 1);
        return std::pair(casters, fresh);
    };
    float x = 0;
    for (std::uint64_t f = 0; f <= gl::Renderer::kStillFrames; ++f) {
        truck->transform().SetPosition({x += 0.02f, 1.5f, -4});
        gl.Draw(e);
    }
    truck->transform().SetPosition({x += 0.02f, 1.5f, -4});
    gl.Draw(e);
    ASSERT_TRUE(r.Stats().shadows);
    EXPECT_EQ(r.Stats().shadowCasters, 1) << "only the moving truck is drawn";
    EXPECT_EQ(r.Stats().shadowMapsKept, 0);
    auto [casters, fresh] = check("the truck moves");
    EXPECT_EQ(casters, 1);
    EXPECT_EQ(fresh, 0);

    hut->transform().SetPosition({6, 1.5f, 3});
    gl.Draw(e);
    EXPECT_EQ(r.Stats().shadowMapsKept, 1) << "a kept caster moved";
    EXPECT_EQ(r.Stats().shadowCasters, 2);
    check("a kept caster moved");
    post->gameObject().SetActive(false);
    check("a kept caster hidden");
    post->gameObject().SetActive(true);
    check("and shown again");
    post->castShadows = false;
    check("a kept caster stops casting");
    cam->transform().SetPosition({0, 14, 30});
    gl.Draw(e);
    EXPECT_EQ(r.Stats().shadowMapsKept, 1) << "the shadow box moved";
    check("the camera moved on");
}

TEST_F(RendererTest, RainDrawsStreaksOverTheCameraImageWhileEnabled) {
    SR_OPEN_GL(gl, 320, 240);
    Camera* cam = MainCamera({0, 0, 0}, {0, 0, 1}, CameraClearFlags::SolidColor);
    auto* rain = cam->gameObject().AddComponent<RainEffect>();
    rain->intensity = 1;
    // No darkening, and a black background behind the rain, so the pixels counted are the streaks
    // themselves.
    rain->darken = 0;
    rain->tint = {1, 1, 1, 1};
    auto bright = [](const RgbaImage& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) n += GlTestContext::At(img, x, y).Luma() > 40;
        return n;
    };
    int lit = bright(gl.Draw(e));
    // Of 76800 pixels, more than 768 and fewer than 38400 must be lit. The wide range allows for
    // streaks in varying places.
    EXPECT_GT(lit, 320 * 240 / 100);
    EXPECT_LT(lit, 320 * 240 / 2) << "streaks, not a sheet";
    rain->SetEnabled(false);
    EXPECT_EQ(bright(gl.Draw(e)), 0);
}

TEST_F(RendererTest, InterfaceFillsClippingAndText) {
    SR_OPEN_GL(gl, 320, 240);
    MainCamera({0, 0, 0}, {0, 0, 1}, CameraClearFlags::SolidColor);
    RgbaImage img = gl.Draw(e, [](gl::UiPainter& ui) {
        // A quarter of a disc from the top, clockwise: the top right quadrant.
        ui.DrawImage({0, 0, 100, 100}, Color::White(), "", {gl::UiFillMethod::Radial360, 0.25f, 2, true});
        // Half of 100 pixels from x 110 ends at 160, between the probes at 130 and 190.
        ui.DrawImage({110, 0, 100, 20}, Color::White(), "", {gl::UiFillMethod::Horizontal, 0.5f, 0, true});
        ui.PushClip({220, 0, 50, 50});
        // The image is twice the size of the clip both ways, so the probes at (290, 25) and (240,
        // 75) test the right and lower edges separately.
        ui.DrawImage({220, 0, 100, 100}, Color::White());
        // The clip must end before the text, which starts at row 150, far outside it.
        ui.PopClip();
        ui.DrawText("Supply Run", {0, 150, 320, 60}, Color::White(), 28);
    });
    auto lum = [&](int x, int y) { return GlTestContext::At(img, x, y).Luma(); };
    EXPECT_GT(lum(75, 25), 200);
    EXPECT_LT(lum(25, 25), 10);
    EXPECT_LT(lum(25, 75), 10);
    EXPECT_LT(lum(75, 75), 10);
    EXPECT_GT(lum(130, 10), 200);
    EXPECT_LT(lum(190, 10), 10);
    EXPECT_GT(lum(240, 25), 200);
    EXPECT_LT(lum(290, 25), 10);
    EXPECT_LT(lum(240, 75), 10);
    int textPixels = 0, strayPixels = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            bool inText = y >= 150 && y < 210;
            // The comparison adds 0 or 1, so rows above 110 are ignored: the shapes there end at
            // row 100. Lit pixels in rows 150 to 209 count as text, and those elsewhere below 110
            // as stray.
            if (lum(x, y) > 128) (inText ? textPixels : strayPixels) += y >= 110;
        }
    EXPECT_GT(textPixels, 200) << "DejaVu Sans from " << gl::TextCache::FontDirectory();
    EXPECT_EQ(strayPixels, 0);
}

// Text of several lines keeps its anchor's alignment on every line: a short first line over a
// long one sits in the middle (or at the right) of its rectangle, not at the left.
TEST_F(RendererTest, LinesOfTextFollowTheirAnchorsAlignment) {
    SR_OPEN_GL(gl, 320, 240);
    MainCamera({0, 0, 0}, {0, 0, 1}, CameraClearFlags::SolidColor);
    struct Case {
        TextAnchor anchor;
        bool wrap;
        // The values 300 and 20 lie slightly in from the edges because this is the centre of a
        // short line, not its end. The tolerance of 22 absorbs glyph widths and still keeps left,
        // middle and right apart.
        float expectedCentre;  // of the short line, in pixels
    };
    for (const Case& c :
         {Case{TextAnchor::MiddleCenter, false, 160}, Case{TextAnchor::MiddleCenter, true, 160},
          Case{TextAnchor::MiddleRight, false, 300}, Case{TextAnchor::MiddleLeft, false, 20}}) {
        RgbaImage img = gl.Draw(e, [&](gl::UiPainter& ui) {
            ui.DrawText("II\nSUPPLY RUN TRUCKS", {0, 0, 320, 240}, Color::White(), 24, c.anchor, "", c.wrap);
        });
        // The short line is the upper band of lit rows; find the centre of its lit columns.
        int firstRow = -1;
        // The condition on firstRow ends the outer loop, since the break leaves just the inner
        // one.
        for (int y = 0; y < 240 && firstRow < 0; ++y)
            for (int x = 0; x < 320; ++x)
                if (GlTestContext::At(img, x, y).Luma() > 128) {
                    firstRow = y;
                    break;
                }
        // Must stop the test: the scan below would otherwise start at row -1.
        ASSERT_GE(firstRow, 0) << "no text drawn";
        // Both start beyond the opposite edge, so the first lit pixel sets both. Lit columns 153
        // to 167, for example, give a centre of 160.
        int lo = 320, hi = -1;
        // Ten rows stay within the first line at font size 24; reaching the long second line would
        // pull the centre towards that line's.
        for (int y = firstRow; y < firstRow + 10; ++y)
            for (int x = 0; x < 320; ++x)
                if (GlTestContext::At(img, x, y).Luma() > 128) lo = std::min(lo, x), hi = std::max(hi, x);
        EXPECT_NEAR((lo + hi) * 0.5f, c.expectedCentre, 22)
            << "anchor " << int(c.anchor) << " wrap " << c.wrap;
    }
}

}  // namespace

namespace {

TEST_F(RendererTest, WithoutACameraTheScreenIsBlackNotLastFramesPicture) {
    SR_OPEN_GL(gl, 64, 64);
    Camera* cam = MainCamera({0, 0, 0}, {0, 0, 1}, CameraClearFlags::SolidColor);
    cam->backgroundColor = Color::White();
    // Fills the target with white first. The same target is used again below, so a frame that
    // skipped clearing would still show it.
    EXPECT_GT(GlTestContext::At(gl.Draw(e), 32, 32).Luma(), 250);
    cam->gameObject().SetActive(false);
    EXPECT_EQ(GlTestContext::At(gl.Draw(e), 32, 32).Luma(), 0);
}

}  // namespace

namespace {

TEST_F(RendererTest, MissingFontsAndTexturesFallBackWithOneLogLine) {
    SR_OPEN_GL(gl, 200, 100);
    MainCamera({0, 0, 0}, {0, 0, 1}, CameraClearFlags::SolidColor);
    // Must exist before the first draw, when the failed lookups are logged.
    LogCapture log;
    RgbaImage img;
    // The second frame asks for the same missing names again; a failure that was not remembered
    // would bring the counts below to 2.
    for (int frame = 0; frame < 2; ++frame)
        img = gl.Draw(e, [](gl::UiPainter& ui) {
            ui.DrawText("Hi", {0, 0, 100, 100}, Color::White(), 40, TextAnchor::MiddleCenter, "NoSuchFont");
            ui.DrawImage({150, 25, 50, 50}, Color::White(), "../textures/asphalt");
        });
    int lit = 0;
    // Stops at x 100, so the plain image, which starts at x 150, cannot pass for text.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) lit += GlTestContext::At(img, x, y).Luma() > 128;
    EXPECT_GT(lit, 50) << "drawn in the default font";
    EXPECT_GT(GlTestContext::At(img, 175, 50).Luma(), 250) << "an unknown texture draws plain";
    int fontLines = 0, textureLines = 0;
    for (auto& l : log.Lines()) {
        fontLines += l.find("fonts/NoSuchFont.ttf") != std::string::npos;
        // The name is put unchanged between the folder and the extension, which is why the dots
        // appear in the middle of the logged path.
        textureLines += l.find("textures/../textures/asphalt.png") != std::string::npos;
    }
    EXPECT_EQ(fontLines, 1);
    EXPECT_EQ(textureLines, 1) << "a path in a texture name is a name that is not in the folder";
}

}  // namespace

// Texts changing every frame (a counter, a timer) fill the cache only up to its bound, the
// least recently drawn going first; a text drawn again is found, not made again.
TEST_F(RendererTest, TheTextCacheStaysWithinItsBound) {
    SR_OPEN_GL(gl, 64, 64);
    MainCamera({0, 0, 0}, {0, 0, 1}, CameraClearFlags::SolidColor);
    gl.Draw(e, [](gl::UiPainter& ui) {
        gl::TextCache& texts = ui.Texts();
        const std::string kept = "Passenger comfort 100 %";  // longer than a short string
        const unsigned keptId = texts.Get(kept, 20, "", 0).id;
        ASSERT_NE(keptId, 0u);
        for (size_t i = 0; i < gl::TextCache::kCapacity + 40; ++i) {
            EXPECT_NE(texts.Get("Distance " + std::to_string(i) + " m", 20, "", 0).id, 0u);
            if (i % 16 == 0) {
                EXPECT_EQ(texts.Get(kept, 20, "", 0).id, keptId);
            }
            EXPECT_LE(texts.Size(), gl::TextCache::kCapacity);
        }
        EXPECT_EQ(texts.Get(kept, 20, "", 0).id, keptId);
        EXPECT_NE(texts.Get("Distance 0 m", 20, "", 0).id, 0u);  // made again after it went
    });
}

// Boxes of different sizes share one instanced draw; so do transparent panes of one plain
// material lying one behind another, which still blend over each other and the background.
TEST_F(RendererTest, RepeatedShapesDrawInstancedAndPanesStillBlend) {
    SR_OPEN_GL(gl, 160, 120);
    Camera* cam = MainCamera({0, 0, -10}, {0, 0, 0}, CameraClearFlags::SolidColor);
    AddMaterial("TGlass", ShaderKind::Transparent, {1, 1, 1, 0.5f});
    for (int i = 0; i < 4; ++i)
        Shape(MeshShape::Box, {0.5f + 0.1f * float(i), 0.5f, 0.5f}, {-3 + 2.f * float(i), 3, 0}, "TRedUnlit");
    Shape(MeshShape::Box, {2, 2, 0.1f}, {-1, 0, 0}, "TGlass");        // one pane, and half of it
    Shape(MeshShape::Box, {1, 2.5f, 0.1f}, {-0.5f, 0, 1}, "TGlass");  // behind a second one
    RgbaImage img = gl.Draw(e);
    EXPECT_EQ(gl.renderer->Stats().drawCalls, 2);  // the red boxes, the panes
    auto luma = [&](Vector3 p) {
        Vector3 v = cam->WorldToViewportPoint(p, 160.f / 120.f);
        return gl.AtViewport(img, v.x, v.y).Luma();
    };
    const int none = luma({3, -2, 0}), one = luma({-1.7f, 0, 0}), two = luma({-0.5f, 0, 0});
    EXPECT_GT(one, none + 20);
    EXPECT_GT(two, one + 10);
}

// A ground material turns its steep faces to their own colour: a field with a 63° face in it
// shows the face in the steep colour and the level ground in its own, lit by the same sun.
TEST_F(RendererTest, GroundShowsRockOnASteepFaceAndGrassOnTheField) {
    SR_OPEN_GL(gl, 480, 320);
    GroundMaterial("TGround");
    MainCamera({-15, 8, 0}, {3, 4, 0}, CameraClearFlags::SolidColor);
    Sun(glm::normalize(Vector3(0.6f, -0.8f, 0.1f)));  // from behind the camera
    // Level ground up to x = 0, then a face rising 10 m over 5 m, then a level top.
    const int res = 21;
    std::vector<float> heights;
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) heights.push_back(std::clamp(float(x - 10) / 5.f, 0.f, 1.f));
    MeshRenderer* field = Shape(MeshShape::HeightField, {20, 10, 20}, {0, 0, 0}, "TGround");
    field->heights = heights;
    field->heightResolution = res;
    RgbaImage img = gl.Draw(e);

    Pixel face = GlTestContext::At(img, 240, 160), flat = GlTestContext::At(img, 240, 300);
    EXPECT_GT(face.r, face.g + 40) << "the face in the steep colour: " << face.r << "," << face.g;
    EXPECT_GT(flat.g, flat.r + 40) << "the field in its own: " << flat.r << "," << flat.g;

    // Without the steep colour the same face stays the ground's colour.
    AddMaterial("TPlainGround", ShaderKind::Lit, {0.2f, 0.8f, 0.2f});
    field->materials.assign(1, AssetRef<Material>("TPlainGround"));
    img = gl.Draw(e);
    face = GlTestContext::At(img, 240, 160);
    EXPECT_GT(face.g, face.r + 40);
}

// Pieces of ground that blend nothing in are drawn without the blend; which pieces those are
// is judged per instance, so copies of one flat piece raised high or tipped up still blend.
TEST_F(RendererTest, GroundBlendIsJudgedPerPieceOfOneSharedMesh) {
    SR_OPEN_GL(gl, 480, 320);
    Material* ground = GroundMaterial("TBlendGround");
    ground->SetColor("_HighColor", {0.2f, 0.3f, 0.95f});
    ground->SetFloat("_HighFrom", 10);
    ground->SetFloat("_HighTo", 12);
    MainCamera({0, 30, -22}, {0, 5, 0}, CameraClearFlags::SolidColor);
    Sun(glm::normalize(Vector3(0.1f, -0.9f, 0.3f)));
    // Three copies of one flat field: low, high, and tipped 55 degrees.
    Shape(MeshShape::HeightField, {9, 1, 9}, {-14, 0, 0}, "TBlendGround");
    Shape(MeshShape::HeightField, {9, 1, 9}, {0, 16, 0}, "TBlendGround");
    MeshRenderer* tipped = Shape(MeshShape::HeightField, {9, 1, 9}, {14, 0, 0}, "TBlendGround");
    tipped->transform().SetEulerAngles({0, 0, 55});
    RgbaImage img = gl.Draw(e);
    EXPECT_EQ(gl.renderer->Stats().drawCalls, 1) << "one mesh, one draw";

    // The dominant colour in each third of the picture.
    auto count = [&](int x0, int x1, int channel) {
        int n = 0;
        for (int y = 0; y < 320; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p = img.At(x, y);
                int others = std::max(p[(channel + 1) % 3], p[(channel + 2) % 3]);
                n += p[channel] > others + 40;
            }
        return n;
    };
    EXPECT_GT(count(0, 160, 1), 500) << "the low field in the ground's green";
    EXPECT_EQ(count(0, 160, 0) + count(0, 160, 2), 0);
    EXPECT_GT(count(160, 320, 2), 500) << "the raised one in the high colour";
    EXPECT_GT(count(320, 480, 0), 500) << "the tipped one in the steep colour";
}

// A height field's paint lays the ground material's two paints where its samples say, blended
// from the corners: a strip of the first, a strip of the second, and the ground's own between.
TEST_F(RendererTest, GroundShowsItsPaintWhereTheSamplesSay) {
    SR_OPEN_GL(gl, 240, 160);
    Material* ground = AddMaterial("TPaintedGround", ShaderKind::Lit, {0.2f, 0.8f, 0.2f});
    ground->SetColor("_SteepColor", {0.5f, 0.5f, 0.5f});
    ground->SetColor("_Paint1Color", {0.9f, 0.2f, 0.1f});
    ground->SetColor("_Paint2Color", {0.1f, 0.2f, 0.9f});
    MainCamera({0, 30, -0.01f}, {0, 0, 0}, CameraClearFlags::SolidColor);
    Sun(glm::normalize(Vector3(0.2f, -1.f, 0.1f)));
    const int res = 21;
    std::vector<float> paint;
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x) paint.insert(paint.end(), {x <= 6 ? 1.f : 0.f, x >= 14 ? 1.f : 0.f});
    MeshRenderer* field = Shape(MeshShape::HeightField, {60, 1, 60}, {0, 0, 0}, "TPaintedGround");
    field->heights.assign(size_t(res * res), 0.f);
    field->heightResolution = res;
    field->paint = paint;
    RgbaImage img = gl.Draw(e);
    // Seen from above, +x to the right of the picture.
    const Pixel first = GlTestContext::At(img, 35, 80), own = GlTestContext::At(img, 120, 80),
                second = GlTestContext::At(img, 205, 80);
    EXPECT_GT(first.r, first.g + 60) << first.r << "," << first.g << "," << first.b;
    EXPECT_GT(own.g, own.r + 60) << own.r << "," << own.g << "," << own.b;
    EXPECT_GT(second.b, second.g + 60) << second.r << "," << second.g << "," << second.b;
}
