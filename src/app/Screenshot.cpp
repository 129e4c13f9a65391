/*
 * Runs a scene at a fixed step in an offscreen window, draws its final frames into a framebuffer
 * and saves the result as a PNG. Each stage needs the one before it: window, renderer, engine with
 * its scene, loop, then target. A missing file name or scene returns 2; a failing window,
 * renderer, framebuffer or write returns 1.
 */
#include "app/Screenshot.h"

#include "app/GameLoop.h"
#include "app/StartScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/gl/GlRenderTarget.h"

namespace app {

int Screenshot::Take(const ScreenshotOptions& o) {
    if (o.file.empty()) {
        eng::Log::Error("screenshot: no file given");
        return 2;
    }
    Window window;
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.offscreen = true;
    wo.preferGles = o.gles;
    std::string error;
    if (!window.Open(wo, error)) {
        eng::Log::Error("screenshot: " + error);
        return 1;
    }
    int rc = 0;
    {
        // The inner block destroys the target, loop, engine and renderer before the window, whose
        // GL context they work in.
        eng::gl::Renderer renderer;
        if (!renderer.Init(error)) {
            eng::Log::Error("screenshot: " + error);
            return 1;
        }
        eng::Engine engine;
        if (o.build)
            o.build(engine);
        else if (!StartScene::Load(engine, o.scene)) {
            eng::Log::Error("screenshot: no scene to show");
            return 2;
        }
        GameLoop loop(engine, window, renderer);
        eng::gl::GlRenderTarget target;
        if (!target.Create(o.width, o.height)) {
            eng::Log::Error("screenshot: cannot make a " + std::to_string(o.width) + "x" +
                            std::to_string(o.height) + " framebuffer");
            return 1;
        }
        const float step = 1.f / 60.f;
        // At least one frame is run and drawn, even when zero or fewer are asked for, so there is
        // something to read back.
        const int frames = std::max(o.frames, 1);
        // Every frame is simulated, but only the last 60 are drawn: with 200 frames drawing begins
        // at i = 140, with 30 it begins at once.
        for (int i = 0; i < frames; ++i) {
            if (o.beforeFrame) o.beforeFrame();
            engine.Frame(step);
            // Only the last second is drawn: a picture minutes into a level would otherwise wait
            // for thousands of software-rendered frames nobody sees.
            if (i + 60 >= frames)
                loop.DrawFrame({target.DrawFramebuffer(), o.width, o.height}, float(engine.Clock().realTime));
        }
        // Drawing goes to the draw framebuffer, while the pixels are read from the resolved one.
        eng::RgbaImage image =
            eng::gl::Renderer::ReadPixels({target.ResolvedFramebuffer(), o.width, o.height});
        if (!eng::RgbaImage::WritePng(o.file, image, error)) {
            eng::Log::Error("screenshot: " + error);
            rc = 1;
        } else {
            eng::Log::Info("screenshot: wrote " + o.file + " (" + std::to_string(o.width) + "x" +
                           std::to_string(o.height) + ", " + renderer.ContextDescription() + ")");
        }
    }
    return rc;
}

}  // namespace app
