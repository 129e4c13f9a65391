#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/Autoplay.h"
#include "app/CheckScenes.h"
#include "app/Game.h"
#include "app/Options.h"
#include "app/Replayer.h"
#include "app/Screenshot.h"
#include "app/StartScene.h"
#include "app/Startup.h"
#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/SceneCatalog.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Navigation.h"

int main(int argc, char** argv) {
    // Past a file size limit a write fails (and is reported by whoever wrote) instead of the
    // signal ending the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // A name that means two things would fill or call the wrong member: refuse to start.
    if (const auto problems = eng::Registry::Problems(); !problems.empty()) {
        for (auto& p : problems) std::fprintf(stderr, "supplyrun: %s\n", p.c_str());
        std::fprintf(stderr, "supplyrun: %zu ambiguous component name%s; not starting\n", problems.size(),
                     problems.size() == 1 ? "" : "s");
        return 1;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options || !app::CheckPaths(*options, error) ||
        (!options->scene.empty() && !options->checkScenes &&
         !app::StartScene::Known(options->scene, eng::SceneCatalog::DefaultAssetsDir(), error))) {
        std::fprintf(stderr, "supplyrun: %s\n%s", eng::Log::Escape(error).c_str(), app::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    // The validator touches neither the store nor the sound device.
    if (options->checkScenes)
        return app::CheckScenes(options->sceneFiles, eng::SceneCatalog::DefaultAssetsDir(), std::cout);
    // A replay starts from the store it recorded: the player's own is not opened.
    if (!options->replay.empty()) return app::RunReplay(options->replay, !options->headless, std::cout);
    app::Startup startup(*options);
    if (options->level > 0) PrefKeys::CurrentLevel.Set(options->level);
    if (options->autoplay && options->screenshot.empty()) return app::RunAutoplay(*options, std::cout);
    if (!options->screenshot.empty()) {
        app::ScreenshotOptions s;
        s.file = options->screenshot;
        if (options->frames > 0) s.frames = options->frames;
        if (!options->scene.empty())
            s.scene = options->scene;
        else if (options->autoplay)
            s.scene = "GamePlay";  // the level being played, not the start-up
        s.width = options->width;
        s.height = options->height;
        s.gles = options->gles;
        app::Autopilot pilot;  // --autoplay: a picture of the level being played
        if (options->autoplay) s.beforeFrame = [&pilot] { pilot.Step(); };
        // --press: a picture of a panel or dialog, its buttons clicked in turn, each once it shows
        // and 1.5 s after the last (the menus come in with their animations).
        size_t pressed = 0, wait = 0;
        if (!options->presses.empty())
            s.beforeFrame = [&] {
                if (pressed >= options->presses.size() || ++wait < 90) return;
                if (eng::Button* b = eng::Navigation::FindByOperation({options->presses[pressed]})) {
                    b->Click();
                    ++pressed;
                    wait = 0;
                }
            };
        return app::Screenshot::Take(s);
    }
    if (options->headless) {
        eng::Engine engine;
        if (!app::StartScene::Load(engine, options->scene)) return 1;
        const float step = 1.f / 60.f;
        double limit = options->seconds >= 0 ? options->seconds : 5.0;
        while (engine.Clock().gameTime < limit) engine.Frame(step);
        eng::Log::Info("supplyrun: ran " + std::to_string(engine.Clock().frameCount) + " frames");
        return 0;
    }
    return app::Game::Run(*options);
}
