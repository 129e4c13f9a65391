// One frame of the code-built fixture (about 12,000 triangles, sky, shadows at the default
// quality level, fog, the minimap camera) with the driving interface on top, offscreen at
// 960 x 640 on whatever GL the machine offers (Mesa's llvmpipe here). glFinish ends each
// frame so the figure is the whole frame, not just the submission.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "AllocationCounter.h"
#include "GameplayStart.h"
#include "app/Autopilot.h"
#include "app/GameLoop.h"
#include "app/Window.h"
#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/ScopedPrefs.h"
#include "support/FixtureScene.h"

namespace {

constexpr int kBusiestLevel = 2;  // the most draw calls of the ten (293), see docs/benchmarks.md

void Fixture12k(benchmark::State& state, int quality, int trees = -1) {
    app::Window window;
    app::WindowOptions wo;
    wo.offscreen = true;
    std::string error;
    if (!window.Open(wo, error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    {
        eng::QualitySettings::SetQualityLevel(quality);
        eng::gl::Renderer renderer;
        if (!renderer.Init(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        eng::Engine engine;
        fixture::FixtureOptions fo;
        if (getenv("TREES")) fo.trees = atoi(getenv("TREES"));
        if (trees >= 0) fo.trees = trees;
        fixture::FixtureScene::Build(engine, fo);
        app::GameLoop loop(engine, window, renderer);
        eng::gl::GlRenderTarget target;
        target.Create(960, 640);
        eng::gl::FrameTarget ft{target.DrawFramebuffer(), 960, 640};
        for (int i = 0; i < 5; ++i) {  // warm: meshes uploaded, texts rendered
            engine.Frame(1.f / 60.f);
            loop.DrawFrame(ft, float(engine.Clock().realTime));
        }
        glFinish();
        if (getenv("SR_ALLOC_TRACE")) {
            bench::TraceAllocations(true);
            engine.Frame(1.f / 60.f);
            loop.DrawFrame(ft, float(engine.Clock().realTime));
            bench::TraceAllocations(false);
        }
        std::uint64_t allocs = 0;
        for (auto _ : state) {
            const std::uint64_t before = bench::ThreadAllocations();
            engine.Frame(1.f / 60.f);
            loop.DrawFrame(ft, float(engine.Clock().realTime));
            allocs += bench::ThreadAllocations() - before;
            glFinish();
        }
        state.counters["allocs_per_frame"] =
            double(allocs) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
        const auto& s = renderer.Stats();
        state.counters["scene_tris"] = double(renderer.SceneTriangles());
        state.counters["drawn_tris"] = double(s.triangles);
        state.counters["draws"] = double(s.drawCalls);
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.SetLabel(renderer.ContextDescription());
    }
    eng::QualitySettings::ResetToDefault();
}

// The render frame against the scene's triangles: more trees along the road.
void Growth(benchmark::State& s) {
    Fixture12k(s, eng::QualitySettings::DefaultLevel(), int(s.range(0)));
}

void Default(benchmark::State& s) {
    Fixture12k(s, eng::QualitySettings::DefaultLevel());
}
void Low(benchmark::State& s) {
    Fixture12k(s, 0);
}
void High(benchmark::State& s) {
    Fixture12k(s, 2);
}

// The real gameplay scene with the autopilot driving the level (SR_BENCH_LEVEL, default the
// busiest), at the default quality. Allocations are counted apart for the engine frame (game
// logic, physics, the autopilot) and the rendered frame.
void Gameplay(benchmark::State& state) {
    app::Window window;
    app::WindowOptions wo;
    wo.offscreen = true;
    std::string error;
    if (!window.Open(wo, error)) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    eng::ScopedPrefs prefs;
    const int level = bench::BenchLevel(kBusiestLevel);
    PrefKeys::CurrentLevel.Set(level);
    eng::gl::Renderer renderer;
    if (!renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::Engine engine;
    if (!engine.Get<eng::SceneManager>().LoadSceneNow("GamePlay")) {
        state.SkipWithError("the gameplay scene did not load");
        return;
    }
    app::GameLoop loop(engine, window, renderer);
    eng::gl::GlRenderTarget target;
    target.Create(960, 640);
    eng::gl::FrameTarget ft{target.DrawFramebuffer(), 960, 640};
    app::Autopilot pilot;
    pilot.pressNext = false;
    for (int i = 0; i < 300; ++i) {  // the dialog closed, the engine started, on the road
        pilot.Step();
        engine.Frame(1.f / 60.f);
        if (i % 10 == 0) loop.DrawFrame(ft, float(engine.Clock().realTime));
    }
    loop.DrawFrame(ft, float(engine.Clock().realTime));
    glFinish();
    // The last frame's figures depend on how many were timed; these are always at the same place.
    state.counters["draws_at_start"] = double(renderer.Stats().drawCalls);
    state.counters["tris_at_start"] = double(renderer.Stats().triangles);
    if (getenv("SR_ALLOC_TRACE")) {
        pilot.Step();
        engine.Frame(1.f / 60.f);
        bench::TraceAllocations(true);
        loop.DrawFrame(ft, float(engine.Clock().realTime));
        bench::TraceAllocations(false);
        // The engine part allocates a few times a second, not every frame: watch two seconds.
        for (int i = 0; i < 120; ++i) {
            pilot.Step();
            bench::TraceAllocations(true);
            engine.Frame(1.f / 60.f);
            bench::TraceAllocations(false);
            loop.DrawFrame(ft, float(engine.Clock().realTime));
        }
    }
    std::uint64_t engineAllocs = 0, renderAllocs = 0;
    double draws = 0, repaintedPixels = 0, engineChanges = 0, renderChanges = 0;
    const std::uint64_t walksBefore = renderer.SceneWalks();
    for (auto _ : state) {
        std::uint64_t a = bench::ThreadAllocations();
        const std::uint64_t s0 = eng::GameObject::HierarchyStamp();
        pilot.Step();
        engine.Frame(1.f / 60.f);
        const std::uint64_t s1 = eng::GameObject::HierarchyStamp();
        std::uint64_t b = bench::ThreadAllocations();
        loop.DrawFrame(ft, float(engine.Clock().realTime));
        engineChanges += double(s1 - s0);
        renderChanges += double(eng::GameObject::HierarchyStamp() - s1);
        glFinish();
        engineAllocs += b - a;
        renderAllocs += bench::ThreadAllocations() - b;
        draws += renderer.Stats().drawCalls;
        repaintedPixels += double(renderer.Ui().RepaintedPixels());
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    const auto& s = renderer.Stats();
    state.counters["level"] = level;
    state.counters["objects"] = double(engine.ObjectCount());
    state.counters["render_allocs_per_frame"] = double(renderAllocs) / n;
    state.counters["engine_allocs_per_frame"] = double(engineAllocs) / n;
    state.counters["scene_tris"] = double(renderer.SceneTriangles());
    state.counters["drawn_tris"] = double(s.triangles);
    state.counters["draws"] = double(s.drawCalls);
    // The minimap's ground is drawn every second frame, so frames alternate in their draws.
    state.counters["draws_per_frame"] = draws / n;
    state.counters["ui_repainted_px_per_frame"] = repaintedPixels / n;
    state.counters["scene_walks_per_frame"] = double(renderer.SceneWalks() - walksBefore) / n;
    // Changes of the scene's shape (what makes the kept lists walk again), by the engine frame
    // and by the drawing.
    state.counters["scene_changes_engine"] = engineChanges / n;
    state.counters["scene_changes_render"] = renderChanges / n;
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(Gameplay)->Name("Render/Gameplay")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Growth)
    ->Name("Render/FixtureGrowthTrees")
    ->Arg(0)
    ->Arg(90)
    ->Arg(360)
    ->Arg(1440)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Default)->Name("Render/Fixture12k")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Low)->Name("Render/Fixture12k_Low")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(High)->Name("Render/Fixture12k_High")->Unit(benchmark::kMillisecond)->UseRealTime();
