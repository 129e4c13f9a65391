/*
 * Plays one session from opening the window to the exit code. The window comes first, then the
 * renderer, the engine with its sound, the recorder and the scene, and the loop runs on all of
 * them. They are locals, some held by reference in later ones, so the declaration order matters:
 * on return the loop goes first and the window last. A window, renderer or scene that fails ends
 * the session with 1.
 */
#include "app/Game.h"

#include "app/GameLoop.h"
#include "app/RunKeeper.h"
#include "app/RunRecorder.h"
#include "app/StartScene.h"
#include "level/RunReport.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/DeferredAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"

namespace app {

int Game::Run(const Options& o) {
    Window window;
    WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.offscreen = o.offscreen;
    wo.preferGles = o.gles;
    const std::string placementFile = eng::DataFolder() + "/window.txt";
    // Either size option turns the whole saved placement off, fullscreen included: with --width
    // 1280 alone the height is the default 640, not the saved one.
    if (auto last = WindowPlacement::Load(placementFile); last && !o.sizeGiven) {
        wo.width = last->width;
        wo.height = last->height;
        wo.fullscreen = last->fullscreen;
    }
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
    if (o.gles && !renderer.IsEs()) eng::Log::Warning("supplyrun: no OpenGL ES 3.0 context here; desktop GL");
    eng::Engine engine;
    // The sound device opens beside the first frames, not before them.
    engine.Get<eng::AudioService>().SetBackend(std::make_unique<eng::DeferredAudioBackend>(
        []() -> std::unique_ptr<eng::AudioBackend> { return eng::SdlMixerBackend::Open(); }));
    RunRecorder recorder(engine, true);
    recorder.onRunEnd = [&o](const RunRecorder& run) { KeepRun(run, o.record); };
    if (!StartScene::Load(engine, o.scene)) return 1;
    GameLoop loop(engine, window, renderer);
    loop.recorder = &recorder;
    // The pause and failure dialogs' SAVE REPLAY.
    RunReport::saver = [&recorder] {
        return recorder.Recording() ? SaveRunForReport(recorder) : std::string();
    };
    LoopSettings s;
    s.seconds = o.seconds;
    s.frames = o.frames;
    const int result = loop.Run(s);
    // The saver holds a reference to the local recorder and would outlive it, so it is cleared
    // before this method returns.
    RunReport::saver = nullptr;
    recorder.Finish();
    if (!window.Offscreen() && !window.Placement().Save(placementFile))
        eng::Log::Warning("supplyrun: cannot write " + placementFile);
    return result;
}

}  // namespace app
