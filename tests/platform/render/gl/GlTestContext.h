#pragma once
// An offscreen GL context, a renderer and a framebuffer for pixel tests. Tests skip only when
// no context can be made at all; a renderer that fails on a working context fails the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "app/Window.h"
#include "platform/core/Engine.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/Renderer.h"

namespace testgl {

struct Pixel {
    int r, g, b, a;
    int Luma() const { return (r * 3 + g * 6 + b) / 10; }
};

class GlTestContext {
  public:
    ~GlTestContext() {
        target.Release();
        renderer.reset();
        window.Close();
    }
    // False when no context could be made (why says why); the renderer must then work.
    bool Open(int w, int h, bool preferGles = false) {
        width = w;
        height = h;
        app::WindowOptions o;
        o.width = w;
        o.height = h;
        o.offscreen = true;
        o.preferGles = preferGles;
        if (!window.Open(o, why)) return false;
        renderer = std::make_unique<eng::gl::Renderer>();
        std::string error;
        rendererOk = renderer->Init(error);
        EXPECT_TRUE(rendererOk) << error;
        EXPECT_TRUE(target.Create(w, h));
        return true;
    }
    // One frame of the engine's scene, then ui on top; returns the picture.
    eng::RgbaImage Draw(eng::Engine& e, const std::function<void(eng::gl::UiPainter&)>& ui = {},
                        float time = 1) {
        eng::gl::FrameTarget t{target.DrawFramebuffer(), width, height};
        renderer->Render(e, t, time);
        renderer->Ui().Begin(width, height);
        if (ui) ui(renderer->Ui());
        renderer->Ui().End();
        eng::RgbaImage img = eng::gl::Renderer::ReadPixels({target.ResolvedFramebuffer(), width, height});
        if (const char* dir = std::getenv("SR_TEST_IMAGES")) {
            std::string error;
            auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            eng::RgbaImage::WritePng(
                std::string(dir) + "/" + info->name() + "_" + std::to_string(shots_++) + ".png", img, error);
        }
        return img;
    }
    static Pixel At(const eng::RgbaImage& img, int x, int y) {
        const std::uint8_t* p = img.At(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    // Viewport fraction (origin bottom left, as cameras report) -> pixel (origin top left).
    Pixel AtViewport(const eng::RgbaImage& img, float vx, float vy) const {
        int x = std::clamp(int(vx * float(width)), 0, width - 1);
        int y = std::clamp(int((1 - vy) * float(height)), 0, height - 1);
        return At(img, x, y);
    }

    app::Window window;
    std::unique_ptr<eng::gl::Renderer> renderer;
    eng::gl::GlRenderTarget target;
    std::string why;
    bool rendererOk = false;
    int width = 0, height = 0;

  private:
    int shots_ = 0;
};

}  // namespace testgl

#define SR_OPEN_GL(ctx, w, h)                                                       \
    if (!(ctx).Open(w, h)) GTEST_SKIP() << "no OpenGL context here: " << (ctx).why; \
    ASSERT_TRUE((ctx).rendererOk)
