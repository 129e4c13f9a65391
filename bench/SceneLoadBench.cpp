// Loading a generated scene of 5,000 objects and 15,000 components from JSON in memory:
// parse, plan, build staged, resolve references and bindings, then commit. Goal: < 100 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"

#include "platform/core/Binding.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/scene/SceneLoader.h"

using namespace eng;

namespace {

// Times how the engine turns scene text into live objects, once as a whole and once stage by stage
// over growing sizes. Three small component types hold the plain values, references and bindings
// that the loader fills in through their Describe schemas. GeneratedScene writes text that uses
// these types, and both benchmarks load it repeatedly into one engine that they keep. Each pass
// commits the roots, then unloads the scene with the clock paused, so the next pass doesn't start
// on top of the last one's objects.
class BenchMover : public Behaviour {
  public:
    float speed = 1;
    Vector3 offset{0, 0, 0};
    std::string label;
    bool loop = false;
    // The names given here must match the keys under "fields" in GeneratedScene.
    static void Describe(Schema<BenchMover>& s) {
        s.Field("speed", &BenchMover::speed)
            .Field("offset", &BenchMover::offset)
            .Field("label", &BenchMover::label)
            .Field("loop", &BenchMover::loop);
    }
};

// Gives the resolve step its work: a reference to an object, one to a component and a list of
// references, all written as id strings in the scene text.
class BenchLink : public Behaviour {
  public:
    Ref<GameObject> target;
    Ref<BenchMover> mover;
    std::vector<Ref<GameObject>> path;
    // Empty on purpose: it only has to exist under its name, so that BenchTable's onDone, which
    // targets the same object, finds an operation to bind to.
    void Ping() {}
    static void Describe(Schema<BenchLink>& s) {
        s.Field("target", &BenchLink::target)
            .Field("mover", &BenchLink::mover)
            .Field("path", &BenchLink::path)
            .Operation("Ping", &BenchLink::Ping);
    }
};

class BenchTable : public Behaviour {
  public:
    std::vector<float> times;
    Color tint;
    Binding onDone;
    static void Describe(Schema<BenchTable>& s) {
        s.Field("times", &BenchTable::times)
            .Field("tint", &BenchTable::tint)
            .Field("onDone", &BenchTable::onDone);
    }
};

SR_REGISTER_COMPONENT(BenchMover)
SR_REGISTER_COMPONENT(BenchLink)
SR_REGISTER_COMPONENT(BenchTable)

// Roots of 99 children each (50 roots: 5,000 objects), three components on every object.
std::string GeneratedScene(int roots = 50) {
    Json objects = Json::array();
    int n = 0;
    for (int r = 0; r < roots; ++r) {
        Json children = Json::array();
        auto object = [&](const std::string& name) {
            const std::string id = "o" + std::to_string(n);
            // Links point backwards, across roots too: o100, the second root, links to o99, the
            // last child of the first. The very first object has no predecessor and links to
            // itself.
            const std::string prev = "o" + std::to_string(n > 0 ? n - 1 : 0);
            // The id is taken before this step and the field values after it, so object o0 gets
            // speed 0.5, loop false and position (1, 0, 2).
            ++n;
            Json comps = Json::array();
            comps.push_back(
                {{"type", "BenchMover"},
                 {"id", id + "m"},
                 {"fields",
                  {{"speed", n * 0.5}, {"offset", {1, 2, 3}}, {"label", name}, {"loop", n % 2 == 0}}}});
            comps.push_back(
                {{"type", "BenchLink"},
                 {"fields", {{"target", prev}, {"mover", id + "m"}, {"path", Json::array({prev, id})}}}});
            comps.push_back({{"type", "BenchTable"},
                             {"fields",
                              {{"times", {1.0, 2.0, 3.0, 4.0}},
                               {"tint", "#80c0ffff"},
                               {"onDone", {{"target", id}, {"operation", "Ping"}}}}}});
            return Json{{"id", id},
                        {"name", name},
                        {"transform", {{"position", {n, 0, 2 * n}}, {"rotation", {0, n % 360, 0}}}},
                        {"components", std::move(comps)}};
        };
        // The root is made before its children, so with r = 1 it takes o100 and the children o101
        // to o199.
        Json root = object("Root" + std::to_string(r));
        for (int c = 0; c < 99; ++c) children.push_back(object("Item" + std::to_string(c)));
        root["children"] = std::move(children);
        objects.push_back(std::move(root));
    }
    return Json{{"objects", std::move(objects)}}.dump();
}

void SceneLoad5000(benchmark::State& state) {
    const std::string text = GeneratedScene();
    Engine e;
    SceneCatalog catalog("/nonexistent-assets");
    // Runs ahead of the measured loop and unloads its 100 objects, so the trace stays out of the
    // timing and the allocation count.
    if (getenv("SR_ALLOC_TRACE")) {  // the call stack of every allocation of one small load
        const std::string small = GeneratedScene(1);
        bench::TraceAllocations(true);
        SceneBuild b = SceneLoader::Build(e, catalog, {"bench.json", small});
        e.Commit(b.roots);
        bench::TraceAllocations(false);
        e.UnloadScene();
    }
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        std::uint64_t before = bench::Allocations();
        SceneBuild b = SceneLoader::Build(e, catalog, {"bench.json", text});
        if (!b.ok) {
            state.SkipWithError(b.errors.empty() ? "refused" : b.errors[0].c_str());
            break;
        }
        e.Commit(b.roots);
        // Read before the unload, so the count covers build and commit only.
        allocs += bench::Allocations() - before;
        state.PauseTiming();
        e.UnloadScene();
        state.ResumeTiming();
    }
    state.counters["allocs_per_load"] =
        double(allocs) / double(std::max<std::int64_t>(1, state.iterations()));
    // Must stay in step with GeneratedScene's default: 50 roots of 100 objects.
    state.counters["objects"] = 5000;
    state.counters["json_bytes"] = double(text.size());
}
BENCHMARK(SceneLoad5000)->Name("Scene/Load5000Objects15000Components")->Unit(benchmark::kMillisecond);

}  // namespace

// Load time against scene size: the time per object should stay flat from 500 to 20,000.
// The counters split it by step, in microseconds per object (free: the loader letting go of
// the parsed file and its plan).
void SceneLoadGrowth(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int objects = int(state.range(0));
    // Whole-number division: sizes must be multiples of 100, or fewer objects are built than the
    // counters divide by. 500 gives 5 roots.
    const std::string text = GeneratedScene(objects / 100);
    Engine e;
    SceneCatalog catalog("/nonexistent-assets");
    double parse = 0, plan = 0, build = 0, resolve = 0, commit = 0, release = 0;
    auto us = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::micro>(b - a).count();
    };
    for (auto _ : state) {
        auto t0 = Clock::now();
        std::vector<GameObject*> roots;
        Clock::time_point t1, t2, t3, t4, t5;
        {
            SceneLoader loader(e, catalog);
            loader.Begin({"bench.json", text});
            // INT_MAX lifts the work limit, and the split relies on each Step call ending with its
            // own stage.
            loader.Step(INT_MAX);  // parse
            t1 = Clock::now();
            loader.Step(INT_MAX);  // plan
            t2 = Clock::now();
            loader.Step(INT_MAX);  // build every object
            t3 = Clock::now();
            loader.Finish();  // references, bindings and checks
            t4 = Clock::now();
            // Checked only after Finish, since references resolve there; a refused load leaves
            // before its times are added.
            if (!loader.Ok()) {
                state.SkipWithError("refused");
                break;
            }
            roots = loader.TakeRoots();
            e.Commit(roots);
            t5 = Clock::now();
        }
        // The loader's scope has just closed, so t5 to t6 is its destruction.
        auto t6 = Clock::now();
        parse += us(t0, t1), plan += us(t1, t2), build += us(t2, t3), resolve += us(t3, t4);
        commit += us(t4, t5), release += us(t5, t6);
        state.PauseTiming();
        e.UnloadScene();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
    // Seconds per object.
    state.counters["per_object"] = benchmark::Counter(
        double(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    // Object loads in total: 10 iterations of 5,000 make 50,000, so 200,000 µs of parsing shows as
    // 4 µs per object.
    const double n = double(std::max<std::int64_t>(1, state.iterations())) * objects;
    state.counters["parse_us"] = parse / n;
    state.counters["plan_us"] = plan / n;
    state.counters["build_us"] = build / n;
    state.counters["resolve_us"] = resolve / n;
    state.counters["commit_us"] = commit / n;
    state.counters["free_us"] = release / n;
}
BENCHMARK(SceneLoadGrowth)
    ->Name("Scene/LoadGrowth")
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
