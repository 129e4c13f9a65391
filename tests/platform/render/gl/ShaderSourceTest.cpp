/*
 * Checks the GLSL sources in two ways: as text, by looking at what ShaderSource::Build puts in
 * front of each body, and through a real driver, by compiling the surface shader's variants and
 * drawing a whole scene. The driver tests open an offscreen context first and skip when none can
 * be had, so a skipped run says nothing about the shaders.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "GlTestContext.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/InterfaceDrawer.h"
#include "platform/render/gl/ShaderSource.h"
#include "support/FixtureScene.h"

using namespace eng::gl;

namespace {

TEST(ShaderSource, EveryShaderGetsTheVersionLineOfItsTarget) {
    // All returns null past the last pair, which ends the loop. Vertex bodies are built as
    // Fragment too, since only the opening lines are compared and nothing is compiled.
    for (int i = 0; const ShaderPair* p = ShaderSource::All(i); ++i)
        for (const char* body : {p->vertex, p->fragment}) {
            std::string desktop = ShaderSource::Build(GlslTarget::Desktop330, ShaderStage::Fragment, body);
            std::string es = ShaderSource::Build(GlslTarget::Es300, ShaderStage::Fragment, body);
            EXPECT_EQ(desktop.rfind("#version 330 core\n", 0), 0u) << p->name;
            EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;", 0), 0u) << p->name;
            // GLSL wants #version ahead of everything but comments and white space, so a body with
            // its own would clash with the line Build prepends.
            EXPECT_EQ(std::string(body).find("#version"), std::string::npos) << p->name;
        }
}

// Every block of the surface shader compiles on both targets: each feature alone and with the
// light, and everything at once with each kind of shadow and fog.
TEST(ShaderSource, EverySurfaceFeatureCompilesOnDesktopAndGles) {
    namespace F = SurfaceFeature;
    std::vector<unsigned> sets = {0};
    // f doubles each turn, so a feature bit above Paint is not reached here.
    for (unsigned f = 1; f <= F::Paint; f <<= 1) sets.insert(sets.end(), {f, f | F::Lit});
    for (unsigned n = 1; n <= 4; ++n) sets.push_back(F::Lit | F::LocalLightCount(n));
    const unsigned most = F::Lit | F::Textured | F::Ground | F::Paint | F::Smooth | F::LocalLightCount(2);
    // 3 shadow choices x 4 fog choices x 2 (with and without Smooth) add 24 sets.
    for (unsigned shadow : {0u, unsigned(F::ShadowHard), unsigned(F::ShadowFiltered)})
        for (unsigned fog : {0u, unsigned(F::FogLinear), unsigned(F::FogExp), unsigned(F::FogExp2)}) {
            sets.push_back(most | shadow | fog);
            sets.push_back((most & ~F::Smooth) | shadow | fog);
        }
    for (bool es : {false, true}) {
        testgl::GlTestContext gl;
        // GTEST_SKIP returns from the whole test, so if the desktop context fails, ES is not
        // tried.
        if (!gl.Open(16, 16, es)) GTEST_SKIP() << "no context here: " << gl.why;
        ASSERT_TRUE(gl.rendererOk);
        // The context opened may not be the kind asked for; its driver would then be given the
        // wrong target's source.
        if (es != gl.renderer->IsEs()) continue;
        for (unsigned f : sets) {
            GlProgram p;
            std::string error;
            EXPECT_TRUE(p.Build(es ? GlslTarget::Es300 : GlslTarget::Desktop330, ShaderSource::Surface(),
                                error, ShaderSource::SurfaceDefines(f)))
                << (es ? "ES " : "desktop ") << ShaderSource::SurfaceDefines(f) << error;
        }
    }
}

// The Android path: the same shaders compiled and drawn by a GLES 3.0 driver.
TEST(ShaderSource, CompilesAndDrawsOnAGlesContext) {
    testgl::GlTestContext gl;
    if (!gl.Open(64, 64, true)) GTEST_SKIP() << "no context here: " << gl.why;
    ASSERT_TRUE(gl.rendererOk);
    if (!gl.renderer->IsEs())
        GTEST_SKIP() << "no GLES context offered; desktop " << gl.renderer->ContextDescription();
    EXPECT_NE(gl.renderer->ContextDescription().find("OpenGL ES"), std::string::npos);
    // And it draws: the code-built fixture with shadows, sky, minimap and interface.
    eng::Engine e;
    fixture::FixtureScene::Build(e, {fixture::FixtureLook::Rain, 5, 8, true, true});
    e.Frame(1.f / 60.f);
    eng::RgbaImage img = gl.Draw(e, [&](UiPainter& ui) { InterfaceDrawer::Draw(e, ui); });
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_TRUE(gl.renderer->Stats().shadows);
    // Column 32, row 2 of the 64 x 64 picture, counted from the top.
    EXPECT_GT(testgl::GlTestContext::At(img, 32, 2).Luma(), 60) << "rainy sky at the top";
}

}  // namespace
