#include "app/Screenshot.h"

#include "app/FixtureHud.h"
#include "app/FixtureScene.h"
#include "app/GameLoop.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/gl/GlRenderTarget.h"

namespace app {

int Screenshot::Take(const ScreenshotOptions& o) {
    if (o.file.empty()) {
        eng::Log::Error("screenshot: no file given");
        return 2;
    }
    std::string look = "day";
    if (o.scene.rfind("fixture", 0) == 0) {
        look = o.scene.size() > 8 ? o.scene.substr(8) : "day";
    } else {
        eng::Log::Error("screenshot: unknown scene '" + o.scene + "' (fixture, fixture-night, fixture-rain)");
        return 2;
    }
    bool ok = false;
    FixtureLook fixtureLook = FixtureScene::LookFromName(look, ok);
    if (!ok) {
        eng::Log::Error("screenshot: unknown fixture look '" + look + "'");
        return 2;
    }

    Window window;
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.offscreen = true;
    std::string error;
    if (!window.Open(wo, error)) {
        eng::Log::Error("screenshot: " + error);
        return 1;
    }
    int rc = 0;
    {
        eng::gl::Renderer renderer;
        if (!renderer.Init(error)) {
            eng::Log::Error("screenshot: " + error);
            return 1;
        }
        eng::Engine engine;
        FixtureScene::Build(engine, {fixtureLook});
        GameLoop loop(engine, window, renderer);
        loop.extraInterface = FixtureHud::Draw;
        eng::gl::GlRenderTarget target;
        if (!target.Create(o.width, o.height)) {
            eng::Log::Error("screenshot: cannot make a " + std::to_string(o.width) + "x" + std::to_string(o.height) +
                            " framebuffer");
            return 1;
        }
        const float step = 1.f / 60.f;
        for (int i = 0; i < std::max(o.frames, 1); ++i) {
            engine.Frame(step);
            loop.DrawFrame({target.DrawFramebuffer(), o.width, o.height}, float(engine.Clock().realTime));
        }
        eng::RgbaImage image = eng::gl::Renderer::ReadPixels({target.ResolvedFramebuffer(), o.width, o.height});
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
