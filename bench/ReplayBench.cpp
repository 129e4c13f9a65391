// Replays: what recording adds to a headless gameplay frame (the recorder's own work timed
// beside the frame it records, in the same run, and its allocations), and a whole level's
// autopilot run recorded and then replayed headless (file size per minute of play, replay
// speed). SR_BENCH_LEVEL picks the level, SR_BENCH_ITER the frames of the overhead run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "GameplayStart.h"
#include "app/Controls.h"
#include "app/Replayer.h"
#include "app/RunRecorder.h"
#include "platform/store/ScopedPrefs.h"

namespace {

using Clock = std::chrono::steady_clock;

void RecordingOverhead(benchmark::State& state) {
    eng::ScopedPrefs prefs;
    const int level = bench::BenchLevel(8);
    eng::Engine engine;
    app::RunRecorder recorder(engine, false);
    app::Autopilot pilot;
    if (!bench::StartGameplay(state, engine, pilot, level, 600)) return;
    double frame = 0, record = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        pilot.Step();
        const auto t1 = Clock::now();
        const std::uint64_t a0 = bench::ThreadAllocations();
        recorder.BeforeFrame(1.f / 60.f, pilot.LastDrive());
        const std::uint64_t a1 = bench::ThreadAllocations();
        const auto t2 = Clock::now();
        engine.Frame(1.f / 60.f);
        const auto t3 = Clock::now();
        const std::uint64_t a2 = bench::ThreadAllocations();
        recorder.AfterFrame();
        allocations += (a1 - a0) + (bench::ThreadAllocations() - a2);
        const auto t4 = Clock::now();
        frame += std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count();
        record += std::chrono::duration<double>((t2 - t1) + (t4 - t3)).count();
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["level"] = level;
    state.counters["frame_us"] = frame / n * 1e6;
    state.counters["record_us"] = record / n * 1e6;
    state.counters["overhead_percent"] = frame > 0 ? record / frame * 100 : 0;
    state.counters["record_allocs_per_frame"] = double(allocations) / n;
    state.SetLabel(recorder.Recording() ? "recording" : "not recording");
}
BENCHMARK(RecordingOverhead)
    ->Name("Replay/RecordingOverhead")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(getenv("SR_BENCH_ITER") ? atoi(getenv("SR_BENCH_ITER")) : 2400);

// A run recorded from the start of `level`'s gameplay scene with an empty store, written to
// `file`, then replayed: `play` drives the frames, calling the recorder around each. What the
// figures need of it comes back; a replay that differs skips the benchmark with its message.
struct RecordedRun {
    double bytes = 0, frames = 0, played = 0, replaySeconds = 0;
};
template <class Play>
RecordedRun RecordAndReplay(benchmark::State& state, int level, bool controls, const std::string& file,
                            Play play) {
    RecordedRun run;
    {
        eng::ScopedPrefs prefs;
        PrefKeys::CurrentLevel.Set(level);
        eng::Engine engine;
        app::RunRecorder recorder(engine, controls);
        engine.Get<eng::SceneManager>().LoadSceneNow("GamePlay");
        play(engine, recorder);
        const auto encoded = recorder.Encode();
        app::SaveReplayFile(file, encoded);
        run.bytes = double(encoded.size());
        run.frames = double(recorder.Frames());
        run.played = engine.Clock().gameTime;
    }
    const auto t0 = Clock::now();
    const app::ReplayOutcome r = app::PlayReplay(file);
    run.replaySeconds = std::chrono::duration<double>(Clock::now() - t0).count();
    if (r.result != app::ReplayOutcome::Result::Identical) state.SkipWithError(r.message.c_str());
    return run;
}

std::string TempReplayFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("sr_bench_replay_" + name + ".srr")).string();
}

void FileCounters(benchmark::State& state, const RecordedRun& run) {
    state.counters["frames"] = run.frames;
    state.counters["file_kb"] = run.bytes / 1024;
    state.counters["kb_per_minute"] = run.played > 0 ? run.bytes / 1024 / (run.played / 60) : 0;
}

// The autopilot plays the level to its end at 50 frames a second (as --autoplay does); the run
// is written, then replayed and checked.
void WholeLevel(benchmark::State& state) {
    const int level = bench::BenchLevel(int(state.range(0)));
    const std::string file = TempReplayFile(std::to_string(level));
    RecordedRun run;
    for (auto _ : state) {
        run = RecordAndReplay(state, level, false, file, [](eng::Engine& engine, app::RunRecorder& recorder) {
            app::Autopilot pilot;
            pilot.pressNext = false;
            pilot.settle = 0;
            while (pilot.Result() == app::Autopilot::Outcome::Running) {
                pilot.Step();
                recorder.BeforeFrame(0.02f, pilot.LastDrive());
                engine.Frame(0.02f);
                recorder.AfterFrame();
            }
        });
    }
    std::filesystem::remove(file);
    state.counters["level"] = level;
    FileCounters(state, run);
    state.counters["game_seconds"] = run.played;
    state.counters["replay_fps"] = run.replaySeconds > 0 ? run.frames / run.replaySeconds : 0;
}
BENCHMARK(WholeLevel)->Name("Replay/WholeLevel")->DenseRange(1, 10)->Unit(benchmark::kSecond)->Iterations(1);

// A minute of level 1 as a keyboard player drives it, recorded as the desktop game records:
// keys press the screen's buttons (Enter confirms, E starts the engine), Up held, the steering
// tapped now and then, frame times jittering around 60 a second in whole ticks. The file's
// size is the figure for play by hand; the replay, keys through the same controls, must match.
void KeyboardMinute(benchmark::State& state) {
    const std::string file = TempReplayFile("keys");
    RecordedRun run;
    for (auto _ : state) {
        run = RecordAndReplay(state, 1, true, file, [](eng::Engine& engine, app::RunRecorder& recorder) {
            app::Controls controls;
            std::uint32_t noise = 12345;
            for (int i = 0; engine.Clock().gameTime < 60; ++i) {
                noise = noise * 1664525u + 1013904223u;
                const float dt = float(double(160 + (noise >> 28)) / 10000.0);
                if (i == 30) eng::Input::TapKey(eng::Key::Enter);
                if (i == 60) eng::Input::TapKey(eng::Key::E);
                eng::Input::SetKey(eng::Key::Up, i > 90);
                eng::Input::SetKey(eng::Key::Left, i % 150 > 120);
                eng::Input::SetKey(eng::Key::Right, i % 230 > 215);
                recorder.BeforeFrame(dt);
                controls.Step(engine);
                engine.Frame(dt);
                recorder.AfterFrame();
            }
        });
    }
    std::filesystem::remove(file);
    FileCounters(state, run);
}
BENCHMARK(KeyboardMinute)->Name("Replay/KeyboardMinute")->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
