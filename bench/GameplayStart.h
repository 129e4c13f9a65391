#pragma once
// The start every gameplay benchmark shares: the stored level, the real gameplay scene, and the
// autopilot driving the first frames (the dialog closed, the engine started, on the road).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/Autopilot.h"
#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace bench {

// SR_BENCH_LEVEL, or the benchmark's own choice.
inline int BenchLevel(int fallback) {
    const char* level = std::getenv("SR_BENCH_LEVEL");
    return level ? std::atoi(level) : fallback;
}

// Loads the gameplay scene on `level` and drives `frames` frames of 1/60 s; false (the
// benchmark skipped with the reason) when the scene does not load.
inline bool StartGameplay(benchmark::State& state, eng::Engine& engine, app::Autopilot& pilot, int level,
                          int frames) {
    PrefKeys::CurrentLevel.Set(level);
    if (!engine.Get<eng::SceneManager>().LoadSceneNow("GamePlay")) {
        state.SkipWithError("the gameplay scene did not load");
        return false;
    }
    pilot.pressNext = false;
    pilot.timeout = 1e9;
    for (int i = 0; i < frames; ++i) {
        pilot.Step();
        engine.Frame(1.f / 60.f);
    }
    return true;
}

}  // namespace bench
