/*
 * Plays a recorded run again through the real engine and checks that it comes out the same.
 * PlayReplay loads the file, refuses one from another build or other content, puts the recorded
 * store, settings, seed and clock in place, and then feeds each recorded frame to the engine,
 * comparing state hashes and the periodic full states. RunReplay calls it with or without a
 * window, prints the message and turns the result into an exit code. Much of the restored start is
 * global, so it has to be in place before the scene loads.
 */
#include "app/Replayer.h"

#include <SDL.h>

#include <memory>
#include <ostream>

#include "app/Controls.h"
#include "app/GameLoop.h"
#include "app/ReplayFile.h"
#include "app/RunState.h"
#include "app/Window.h"
#include "core/GameConstant.h"
#include "core/LevelRestart.h"
#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/device/Random.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/render/gl/Renderer.h"
#include "platform/scene/SceneCatalog.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"

namespace app {

namespace {

// The recorded start, put in place for the replay and taken away after it.
class ReplayStart {
  public:
    // The current store is noted in the initialiser list, before Prefs is switched, so the
    // destructor can put it back. Filling an in-memory store keeps the replay's writes out of the
    // player's own.
    explicit ReplayStart(const ReplayHeader& h)
        : store_(eng::Store::OpenInMemory()), previous_(&eng::Prefs::Current()) {
        for (const auto& [key, value] : h.store) {
            if (const int* i = std::get_if<int>(&value)) store_->SetInt(key, *i);
            if (const float* f = std::get_if<float>(&value)) store_->SetFloat(key, *f);
            if (const std::string* s = std::get_if<std::string>(&value)) store_->SetString(key, *s);
        }
        store_->RestartDigest();
        eng::Prefs::Use(store_.get());
        GameConstant::vehicleNo = h.vehicleNo;
        GameConstant::sceneChange = h.sceneChange;
        GameConstant::isWatchVedioLevel = h.isWatchVedioLevel;
        PlayerPrefTags::isSoundOn = h.isSoundOn;
        PlayerPrefTags::isMusicOn = h.isMusicOn;
        eng::Device::SetInternetReachable(h.internet);
        eng::Device::SetGraphicsMemorySize(h.graphicsMemory);
        eng::Random::Seed(h.seed);
    }
    ~ReplayStart() {
        // Members are destroyed after this body runs, so Prefs stops pointing at store_ before it
        // is freed.
        eng::Prefs::Use(previous_);
        eng::Device::SetInternetReachable(std::nullopt);
    }
    ReplayStart(const ReplayStart&) = delete;
    ReplayStart& operator=(const ReplayStart&) = delete;

  private:
    std::unique_ptr<eng::Store> store_;
    eng::Store* previous_;
};

// Returns an empty string when the replay may run. The build is compared first, because
// ContentHash has to read every file it covers.
std::string Refusal(const ReplayHeader& h) {
    if (h.build != BuildId())
        return "recorded by '" + h.build + "', this game is '" + BuildId() +
               "': replays play only on the build that made them";
    if (h.contentHash != ContentHash(eng::SceneCatalog::DefaultAssetsDir()))
        return "recorded with other game content (scenes, prefabs or animations changed since)";
    return {};
}

}  // namespace

ReplayOutcome PlayReplay(const std::string& file,
                         const std::function<bool(eng::Engine&, float)>& afterFrame) {
    ReplayOutcome out;
    std::string error;
    auto replay = LoadReplayFile(file, error);
    if (!replay) {
        out.message = error;
        return out;
    }
    const ReplayHeader& h = replay->header;
    if (out.message = Refusal(h); !out.message.empty()) return out;

    // Declared before the engine and so destroyed after it: the engine lives its whole life with
    // the recorded store in use.
    ReplayStart start(h);
    eng::Engine engine;
    eng::TimeState& t = engine.Clock();
    // The clock is set before LoadSceneNow because the header holds it as it stood just before the
    // scene loaded. The restart request has to come first for the same load.
    t.gameTime = h.gameTime;
    t.realTime = h.realTime;
    t.fixedTime = h.fixedTime;
    t.accumulator = h.accumulator;
    t.frameCount = h.frameCount;
    t.timeScale = h.timeScale;
    t.fixedDeltaTime = h.fixedDeltaTime;
    if (h.restartOf > 0) LevelRestart::Request(h.restartOf);
    if (!engine.Get<eng::SceneManager>().LoadSceneNow(h.scene)) {
        out.message = "the scene '" + h.scene + "' did not load";
        return out;
    }
    Controls controls;
    ReplayReader reader(replay->body);
    FrameInput frame;
    std::uint16_t hash = 0;
    std::optional<RunState> full;
    // The first frame whose hash did not match, or -1. It is not reported at once, because a full
    // state soon after can say which value went wrong.
    long firstDiffering = -1;
    out.result = ReplayOutcome::Result::Identical;
    auto differs = [&](long at, const std::string& what) {
        out.result = ReplayOutcome::Result::Differs;
        out.message = "frame " + std::to_string(at) + " differs: " + what;
    };
    while (reader.Next(frame, hash, full)) {
        // Next has already counted this frame, so its index is one less.
        const long at = long(reader.Frame()) - 1;
        // Everything the frame was fed goes in before engine.Frame runs, since that is the step
        // whose result is compared.
        eng::Input::Restore(frame.input);
        eng::Device::SetScreenSize(frame.screenWidth, frame.screenHeight);
        if (frame.background != engine.InBackground()) controls.SetBackground(engine, frame.background);
        if (h.controls) controls.Step(engine);
        // The recorded driving is applied only if a bus with a vehicle controller exists at this
        // point; otherwise it is passed over.
        if (frame.drive)
            if (GameplayScript* gs = GameplayScript::gsh.Get(); gs && gs->BUS)
                if (auto* vc = gs->BUS->GetComponent<eng::VehicleController>()) vc->DriveBy(*frame.drive);
        engine.Frame(frame.dt);
        out.frames = at + 1;
        if (afterFrame && !afterFrame(engine, frame.dt)) {
            out.message = "stopped after " + std::to_string(out.frames) + " frames";
            return out;
        }
        const RunState now = RunState::Sample(engine);
        if (firstDiffering < 0 && now.ShortHash() != hash) firstDiffering = at;
        if (full) {
            if (const std::string d = now.FirstDifference(*full); !d.empty()) {
                // With a hash mismatch at frame 70 and a differing full state at 119, the message
                // names frame 70 and adds what differs by 119. If the hashes had all matched, it
                // names 119 itself.
                differs(firstDiffering >= 0 ? firstDiffering : at,
                        firstDiffering >= 0 && firstDiffering != at
                            ? "the state hash; by frame " + std::to_string(at) + " " + d
                            : d);
                return out;
            }
        }
        // Full states come every 60 frames, so one has been compared by now. After a mismatch at
        // 70 the loop ends at 131, and the hash alone is reported below.
        if (firstDiffering >= 0 && at - firstDiffering > ReplayWriter::kFullStateEvery) break;
    }
    // Next returns false both at the end and on damage, and only Error() tells them apart. Damage
    // outranks a mismatch found earlier.
    if (!reader.Error().empty()) {
        out.result = ReplayOutcome::Result::Refused;
        out.message = "the file is damaged: " + reader.Error();
        return out;
    }
    if (firstDiffering >= 0) {
        differs(firstDiffering, "the state hash (no full state recorded after it)");
        return out;
    }
    if (out.frames != h.frames) {
        differs(out.frames, "the replay has " + std::to_string(out.frames) + " frames, the header says " +
                                std::to_string(h.frames));
        return out;
    }
    // Covers the frames after the last periodic full state, which only had their short hashes
    // compared: in a run of 130 frames, 120 to 129. A run without frames has no final state to
    // compare.
    if (out.frames > 0)
        if (const std::string d = RunState::Sample(engine).FirstDifference(h.last); !d.empty()) {
            differs(out.frames - 1, "the final state: " + d);
            return out;
        }
    const int outcome = h.last.outcome;
    out.message = std::to_string(out.frames) + " frames identical (level " + std::to_string(h.level) + ", " +
                  (outcome == 1   ? "completed"
                   : outcome == 2 ? "failed"
                                  : "not finished") +
                  ")";
    return out;
}

// Returns 0 for an identical run, 1 for one that differs and 2 for the rest, including a window or
// renderer that does not start.
int RunReplay(const std::string& file, bool window, std::ostream& out) {
    ReplayOutcome r;
    if (!window) {
        r = PlayReplay(file);
    } else {
        Window w;
        std::string error;
        if (!w.Open(WindowOptions{}, error)) {
            out << "replay: " << error << "\n";
            return 2;
        }
        eng::gl::Renderer renderer;
        if (!renderer.Init(error)) {
            out << "replay: " << error << "\n";
            return 2;
        }
        std::unique_ptr<GameLoop> loop;
        std::uint64_t last = SDL_GetPerformanceCounter();
        r = PlayReplay(file, [&](eng::Engine& engine, float dt) {
            // The engine exists only inside PlayReplay, so the loop that draws it is made on the
            // first callback.
            if (!loop) loop = std::make_unique<GameLoop>(engine, w, renderer);
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (e.type == SDL_QUIT) return false;
            loop->DrawFrame({0, w.Width(), w.Height()}, float(engine.Clock().realTime));
            w.Swap();
            // At the recorded pace: the frame shows for as long as it took when played.
            const double freq = double(SDL_GetPerformanceFrequency());
            const std::uint64_t due = last + std::uint64_t(double(dt) * freq);
            // Sleeps a millisecond at a time while more than two remain, then only yields, because
            // a sleep may overrun.
            for (std::uint64_t now = SDL_GetPerformanceCounter(); now < due;
                 now = SDL_GetPerformanceCounter())
                SDL_Delay(double(due - now) / freq > 0.002 ? 1 : 0);
            // Counting from due and not from now keeps small delays from adding up. The lag
            // carried over is capped at 0.1 s: a frame due at 10.0 s but done at 10.3 s sets last
            // to 10.2 s.
            last = std::max(due, SDL_GetPerformanceCounter() - std::uint64_t(0.1 * freq));
            return true;
        });
    }
    out << "replay: " << r.message << "\n";
    switch (r.result) {
        case ReplayOutcome::Result::Identical:
            return 0;
        case ReplayOutcome::Result::Differs:
            return 1;
        default:
            return 2;
    }
}

}  // namespace app
