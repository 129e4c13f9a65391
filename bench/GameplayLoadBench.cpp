// Loading the real gameplay scene (assets/scenes/GamePlay.json with its prefabs: ten levels,
// the truck, the dialogs) from disk to the end of its first frame, the way a scene switch
// does it: read, parse, plan (which reads and parses each prefab file), build staged, resolve,
// commit, then one frame (every Start, the level set-up among them). Goal: <= 100 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <set>

#include "AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/scene/JsonTree.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneSettings.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"

using namespace eng;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

void LoadGameplay(benchmark::State& state) {
    ScopedPrefs prefs;
    Prefs::SetInt("CurrentLevel", 1);
    Engine e;
    SceneCatalog catalog(SR_SOURCE_DIR "/assets");
    double read = 0, parse = 0, plan = 0, build = 0, resolve = 0, commit = 0, frame = 0, prefabParse = 0;
    std::uint64_t allocs = 0;
    std::size_t objects = 0, bytes = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::Allocations();
        auto t0 = Clock::now();
        std::string error;
        auto text = catalog.Scene("GamePlay", error);
        if (!text) {
            state.SkipWithError(error.c_str());
            break;
        }
        bytes = text->text.size();
        auto t1 = Clock::now();
        SceneLoader loader(e, catalog);
        loader.Begin(std::move(*text));
        loader.Step(1 << 30);  // parse
        auto t2 = Clock::now();
        loader.Step(1 << 30);  // plan
        auto t3 = Clock::now();
        loader.Step(1 << 30);  // build every object
        auto t4 = Clock::now();
        loader.Finish();  // references, bindings and checks
        auto t5 = Clock::now();
        if (!loader.Ok()) {
            state.SkipWithError(loader.Errors().empty() ? "refused" : loader.Errors()[0].c_str());
            break;
        }
        std::vector<GameObject*> roots = loader.TakeRoots();
        SceneSettings::Values settings = loader.TakeSettings();
        e.UnloadScene(roots);
        settings.ApplyAll();
        e.Commit(roots);
        auto t6 = Clock::now();
        e.Frame(0.02f);
        auto t7 = Clock::now();
        allocs += bench::Allocations() - before;
        read += Ms(t0, t1), parse += Ms(t1, t2), plan += Ms(t2, t3), build += Ms(t3, t4);
        resolve += Ms(t4, t5), commit += Ms(t5, t6), frame += Ms(t6, t7);

        state.PauseTiming();
        objects = e.ObjectCount();
        // The share of the plan that is the JSON parse of the prefab files it reads.
        auto p0 = Clock::now();
        for (const std::string& path : catalog.PrefabFiles()) {
            std::string err;
            auto t = SceneCatalog::ReadFile(path, err);
            JsonTree doc;  // what the plan parses them into
            if (t) ParseJsonText(*t, doc, err);
        }
        prefabParse += Ms(p0, Clock::now());
        e.UnloadScene();
        state.ResumeTiming();
    }
    const double n = double(std::max<std::int64_t>(1, state.iterations()));
    state.counters["read_ms"] = read / n;
    state.counters["parse_ms"] = parse / n;
    state.counters["plan_ms"] = plan / n;
    state.counters["plan_prefab_json_ms"] = prefabParse / n;
    state.counters["build_ms"] = build / n;
    state.counters["resolve_ms"] = resolve / n;
    state.counters["commit_ms"] = commit / n;
    state.counters["first_frame_ms"] = frame / n;
    state.counters["allocs_per_load"] = double(allocs) / n;
    state.counters["objects"] = double(objects);
    state.counters["scene_bytes"] = double(bytes);
}
BENCHMARK(LoadGameplay)->Name("Scene/LoadGameplay")->Unit(benchmark::kMillisecond);

}  // namespace
