/*
 * Checks the shader sources first as text, where each listed body must get the right opening lines
 * for its target, and then by drawing a fixture scene through a GLES context and reading back its
 * pixels. The second test skips itself where no such context can be had.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "GlTestContext.h"
#include "platform/render/gl/InterfaceDrawer.h"
#include "platform/render/gl/ShaderSource.h"
#include "support/FixtureScene.h"

using namespace eng::gl;

namespace {

TEST(ShaderSource, EveryShaderGetsTheVersionLineOfItsTarget) {
    for (int i = 0; const ShaderPair* p = ShaderSource::All(i); ++i)
        for (const char* body : {p->vertex, p->fragment}) {
            std::string desktop = ShaderSource::Build(GlslTarget::Desktop330, ShaderStage::Fragment, body);
            std::string es = ShaderSource::Build(GlslTarget::Es300, ShaderStage::Fragment, body);
            // With a start position of 0, rfind can match only at the very beginning, so this is a
            // prefix test.
            EXPECT_EQ(desktop.rfind("#version 330 core\n", 0), 0u) << p->name;
            EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;", 0), 0u) << p->name;
            // GLSL wants #version ahead of everything else, so a second one inside a body would
            // not compile after the added line.
            EXPECT_EQ(std::string(body).find("#version"), std::string::npos) << p->name;
        }
}

// The Android path: the same shaders compiled and drawn by a GLES 3.0 driver.
TEST(ShaderSource, CompilesAndDrawsOnAGlesContext) {
    testgl::GlTestContext gl;
    if (!gl.Open(64, 64, true)) GTEST_SKIP() << "no context here: " << gl.why;
    ASSERT_TRUE(gl.rendererOk);
    // Open can succeed with a desktop context, which says nothing about GLES.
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
    EXPECT_GT(testgl::GlTestContext::At(img, 32, 2).Luma(), 60) << "rainy sky at the top";
}

}  // namespace
