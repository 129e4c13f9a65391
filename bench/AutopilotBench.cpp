// The autopilot's own cost beside the engine frame it drives: the real gameplay scene, level 1,
// headless, the truck on the road. Goal: the pilot's step costs less than the frame, and
// allocates nothing.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "GameplayStart.h"
#include "app/Autopilot.h"
#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ScopedPrefs.h"

namespace {

using Clock = std::chrono::steady_clock;

void AutopilotStep(benchmark::State& state) {
    eng::ScopedPrefs prefs;
    eng::Engine engine;
    app::Autopilot pilot;
    if (!bench::StartGameplay(state, engine, pilot, 1, 300)) return;
    double pilotSeconds = 0, frameSeconds = 0;
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::uint64_t a = bench::ThreadAllocations();
        pilot.Step();
        allocs += bench::ThreadAllocations() - a;
        auto t1 = Clock::now();
        engine.Frame(1.f / 60.f);
        auto t2 = Clock::now();
        pilotSeconds += std::chrono::duration<double>(t1 - t0).count();
        frameSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["pilot_us"] = pilotSeconds / n * 1e6;
    state.counters["frame_us"] = frameSeconds / n * 1e6;
    state.counters["pilot_allocs_per_step"] = double(allocs) / n;
    state.SetLabel(pilot.Result() == app::Autopilot::Outcome::Running ? "driving" : pilot.Message());
}
// A fixed run of 25 s of driving: the level would end (and the pilot with it) at about 50 s.
BENCHMARK(AutopilotStep)->Name("Autopilot/StepBesideFrame")->Unit(benchmark::kMicrosecond)->Iterations(1500);

}  // namespace
