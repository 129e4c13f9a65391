// One frame of the code-built fixture (about 12,000 triangles, sky, shadows at the default
// quality level, fog, the minimap camera) with the driving interface on top, offscreen at
// 960 x 640 on whatever GL the machine offers (Mesa's llvmpipe here). glFinish ends each
// frame so the figure is the whole frame, not just the submission.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "app/GameLoop.h"
#include "app/Window.h"
#include "platform/core/Engine.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/Renderer.h"
#include "support/FixtureScene.h"

namespace {

void Fixture12k(benchmark::State& state, int quality) {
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
        for (auto _ : state) {
            engine.Frame(1.f / 60.f);
            loop.DrawFrame(ft, float(engine.Clock().realTime));
            glFinish();
        }
        const auto& s = renderer.Stats();
        state.counters["scene_tris"] = double(renderer.SceneTriangles());
        state.counters["drawn_tris"] = double(s.triangles);
        state.counters["draws"] = double(s.drawCalls);
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
        state.SetLabel(renderer.ContextDescription());
    }
    eng::QualitySettings::ResetToDefault();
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

}  // namespace

BENCHMARK(Default)->Name("Render/Fixture12k")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Low)->Name("Render/Fixture12k_Low")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(High)->Name("Render/Fixture12k_High")->Unit(benchmark::kMillisecond)->UseRealTime();
