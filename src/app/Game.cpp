#include "app/Game.h"

#include "app/GameLoop.h"
#include "app/StartScene.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace app {

int Game::Run(const Options& o) {
    Window window;
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.offscreen = o.offscreen;
    std::string error;
    if (!window.Open(wo, error)) {
        eng::Log::Error("supplyrun: " + error);
        return 1;
    }
    eng::gl::Renderer renderer;
    if (!renderer.Init(error)) {
        eng::Log::Error("supplyrun: " + error);
        return 1;
    }
    eng::Log::Info("supplyrun: " + renderer.ContextDescription() +
                   (window.Offscreen() ? " (offscreen)" : ""));
    eng::Engine engine;
    engine.Get<eng::AudioService>().SetBackend(eng::SdlMixerBackend::Open());
    if (!StartScene::Load(engine, o.scene)) return 1;
    GameLoop loop(engine, window, renderer);
    LoopSettings s;
    s.seconds = o.seconds;
    s.frames = o.frames;
    return loop.Run(s);
}

}  // namespace app
