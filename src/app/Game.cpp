#include "app/Game.h"

#include "app/FixtureHud.h"
#include "app/FixtureScene.h"
#include "app/GameLoop.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace app {

int Game::Run(const Options& o) {
    std::string look = "day";
    if (!o.scene.empty()) {
        if (o.scene.rfind("fixture", 0) != 0) {
            eng::Log::Error("supplyrun: unknown scene '" + o.scene + "' (fixture, fixture-night, fixture-rain)");
            return 2;
        }
        if (o.scene.size() > 8) look = o.scene.substr(8);
    }
    bool lookOk = false;
    FixtureLook fixtureLook = FixtureScene::LookFromName(look, lookOk);
    if (!lookOk) {
        eng::Log::Error("supplyrun: unknown scene '" + o.scene + "'");
        return 2;
    }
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
    eng::Log::Info("supplyrun: " + renderer.ContextDescription() + (window.Offscreen() ? " (offscreen)" : ""));
    eng::Engine engine;
    engine.Get<eng::AudioService>().SetBackend(eng::SdlMixerBackend::Open());
    FixtureScene::Build(engine, {fixtureLook});
    GameLoop loop(engine, window, renderer);
    loop.extraInterface = FixtureHud::Draw;
    LoopSettings s;
    s.seconds = o.seconds;
    s.frames = o.frames;
    return loop.Run(s);
}

}  // namespace app
