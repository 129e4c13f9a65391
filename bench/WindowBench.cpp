// One frame of the busiest level (the one with the most shown mesh renderers) in a real X
// window on a virtual display (Xvfb, started here), 960 x 640, on desktop GL and on OpenGL ES
// 3.0 (Mesa's llvmpipe offers both); beside it the same on SDL's offscreen driver. The loop runs unpaced,
// driving forward: no vsync and no 60 frames/s sleep, so the figure is the frame itself. The buffer swap is
// timed apart from the rest.
// SR_BENCH_LEVEL picks the level (default the busiest). SR_BENCH_QUALITY picks the quality
// level (0 Low, 1 Medium, 2 High; the default otherwise);
// with LP_NUM_THREADS=2 and Low it stands for the low end of phones.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <optional>

#include "app/GameLoop.h"
#include "app/Window.h"
#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Navigation.h"
#include "support/FixtureScene.h"
#include "support/GameServices.h"
#include "support/Xvfb.h"

namespace {

int ShownMeshes(eng::Engine& e) {
    int n = 0;
    for (eng::MeshRenderer* m : e.FindObjectsOfType<eng::MeshRenderer>()) n += m->IsActiveAndEnabled();
    return n;
}

int BusiestLevel() {
    int best = 1, most = -1;
    for (int level = 1; level <= 10; ++level) {
        eng::ScopedPrefs prefs;
        eng::Engine e;
        test_support::ResetGameServices();
        eng::Prefs::SetInt("CurrentLevel", level);
        if (!e.Get<eng::SceneManager>().LoadSceneNow("GamePlay")) continue;
        e.Frame(0.02f);
        if (int n = ShownMeshes(e); n > most) most = n, best = level;
    }
    return best;
}

void GameplayFrame(benchmark::State& state, bool offscreen, bool gles = false) {
    std::optional<test_support::Xvfb> display;
    if (!offscreen) {
        display.emplace();
        if (!display->Ok()) {
            state.SkipWithError(display->Why().c_str());
            return;
        }
    }
    const char* chosen = std::getenv("SR_BENCH_LEVEL");  // or the busiest
    const int level = chosen ? std::atoi(chosen) : BusiestLevel();
    app::Window window;
    app::WindowOptions wo;
    wo.vsync = false;
    wo.offscreen = offscreen;
    wo.preferGles = gles;
    std::string error;
    if (!window.Open(wo, error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    eng::gl::Renderer renderer;
    if (!renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (gles && !renderer.IsEs()) {
        state.SkipWithError(("no OpenGL ES context: " + renderer.ContextDescription()).c_str());
        return;
    }
    eng::ScopedPrefs prefs;
    {
        eng::Engine engine;
        test_support::ResetGameServices();
        eng::Prefs::SetInt("CurrentLevel", level);
        engine.Get<eng::SceneManager>().LoadSceneNow("GamePlay");
        if (const char* q = std::getenv("SR_BENCH_QUALITY"))
            eng::QualitySettings::SetQualityLevel(std::atoi(q));
        app::GameLoop loop(engine, window, renderer);
        auto press = [&](const char* op) {
            for (int i = 0; i < 10; ++i) loop.Step();
            if (eng::Button* b = eng::Navigation::FindByOperation({op})) b->Click();
        };
        press("okButtonClicked");
        press("StartEngine");
        eng::Input::SetKey(eng::Key::Up, true);
        for (int i = 0; i < 60; ++i) loop.Step();  // under way, everything uploaded
        double work = 0, swap = 0;
        for (auto _ : state) {
            loop.Step();
            work += loop.LastWorkSeconds();
            swap += loop.LastSwapSeconds();
        }
        eng::Input::Reset();
        const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["level"] = level;
        state.counters["quality"] = eng::QualitySettings::GetQualityLevel();
        eng::QualitySettings::ResetToDefault();
        state.counters["meshes"] = ShownMeshes(engine);
        state.counters["work_ms"] = work * 1000 / n;
        state.counters["swap_ms"] = swap * 1000 / n;
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.SetLabel(renderer.ContextDescription());
    }
}

void Windowed(benchmark::State& s) {
    GameplayFrame(s, false);
}
void Offscreen(benchmark::State& s) {
    GameplayFrame(s, true);
}
void WindowedGles(benchmark::State& s) {
    GameplayFrame(s, false, true);
}

// The render fixture in a window, for the side-by-side series against another engine
// (tools/peer/render-series.sh): on the display the caller gives (DISPLAY), or on an Xvfb of its
// own; SR_BENCH_GLES=1 asks for OpenGL ES 3.0. Every frame is swapped, so a preloaded shim
// can time the frames from outside.
void FixtureWindow(benchmark::State& state) {
    std::optional<test_support::Xvfb> display;
    if (!getenv("DISPLAY")) {
        display.emplace();
        if (!display->Ok()) {
            state.SkipWithError(display->Why().c_str());
            return;
        }
    }
    app::Window window;
    app::WindowOptions wo;
    wo.vsync = false;
    wo.preferGles = getenv("SR_BENCH_GLES") && std::string_view(getenv("SR_BENCH_GLES")) == "1";
    std::string error;
    if (!window.Open(wo, error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    eng::gl::Renderer renderer;
    if (!renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        eng::Engine engine;
        fixture::FixtureScene::Build(engine);
        app::GameLoop loop(engine, window, renderer);
        for (auto _ : state) loop.Step();
        state.SetLabel(renderer.ContextDescription());
    }
}

}  // namespace

BENCHMARK(FixtureWindow)
    ->Name("Window/Fixture12k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(getenv("SR_BENCH_ITER") ? atoi(getenv("SR_BENCH_ITER")) : 420);
BENCHMARK(Windowed)->Name("Window/GameplayFrame")->Unit(benchmark::kMillisecond)->UseRealTime();
// The phone's context: the same window on OpenGL ES 3.0 (what --gles asks for).
BENCHMARK(WindowedGles)->Name("Window/GameplayFrameGles")->Unit(benchmark::kMillisecond)->UseRealTime();
// The same frames through SDL's offscreen driver, whose "swap" copies the picture back.
BENCHMARK(Offscreen)->Name("Offscreen/GameplayFrame")->Unit(benchmark::kMillisecond)->UseRealTime();
