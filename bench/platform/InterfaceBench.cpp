// Steady frames of the interface layer: 1,000 running tweens, 200 playing clips and animators,
// and a pointer hit test over a menu of 300 elements.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/packages/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

using namespace eng;

namespace {

// The endless tweens keep the load at 1,000 however many iterations the library asks for, as none
// of them finishes and drops out.
void TweenFrame(benchmark::State& state) {
    Engine e;
    for (int i = 0; i < 1000; ++i) {
        Transform& t = e.CreateObject("t" + std::to_string(i))->transform();
        // Durations run from 1 to 7 seconds, so the tweens turn round on different frames; for i =
        // 13, 13 % 7 is 6 and the tween takes 7 seconds each way.
        Tweens::MoveLocal(t, {float(i), 1, 2}, 1 + float(i % 7))
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::InOutSine);
    }
    // Ten frames run before the count is read, so allocations made in the first frames stay out of
    // the figure.
    for (int i = 0; i < 10; ++i) e.Frame(1.f / 60.f);
    std::uint64_t before = bench::Allocations();
    for (auto _ : state) e.Frame(1.f / 60.f);
    // The counter difference covers just the timed loop; dividing by the iterations gives a mean
    // per frame, which may be a fraction.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::Allocations() - before) / double(state.iterations()));
}
BENCHMARK(TweenFrame)->Name("Interface/Tweens1000")->Unit(benchmark::kMicrosecond);

// Half of the 200 players are Animation components and half are Animators, and both kinds share
// the one clip.
void AnimationFrame(benchmark::State& state) {
    Engine e;
    std::string error;
    // Both tracks end on the pose they began with (360 degrees equals 0, and scale is back at 1
    // after peaking at 2), so the loop wraps every 2 seconds without a jump.
    Assets<AnimationClip>::Add("BenchSpin", AnimationClip::Parse("BenchSpin", R"({"wrapMode": "Loop",
        "tracks": [{"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 360, 0]}]},
                   {"property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [2, 2, 2]}, {"time": 2, "value": [1, 1, 1]}]}]})",
                                                                 error));
    // Nothing here sets "go", so the bench never asks for the move from A to B.
    Assets<AnimatorController>::Add("BenchMachine", AnimatorController::Parse("BenchMachine", R"({
        "parameters": [{"name": "go", "type": "Bool"}],
        "states": [{"name": "A", "clip": "BenchSpin"}, {"name": "B", "clip": "BenchSpin"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "go", "mode": "If"}]}]})",
                                                                              error));
    for (int i = 0; i < 100; ++i) {
        auto* a = e.CreateObject("a" + std::to_string(i))->AddComponent<Animation>();
        a->clips = {AssetRef<AnimationClip>("BenchSpin")};
        a->Play("BenchSpin");
        auto* m = e.CreateObject("m" + std::to_string(i))->AddComponent<Animator>();
        m->controller = AssetRef<AnimatorController>("BenchMachine");
    }
    for (int i = 0; i < 10; ++i) e.Frame(1.f / 60.f);
    std::uint64_t before = bench::Allocations();
    for (auto _ : state) e.Frame(1.f / 60.f);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::Allocations() - before) / double(state.iterations()));
    // The assets are registered through static calls rather than through the engine, and the
    // library may call this function several times, so each run removes what it added.
    Assets<AnimationClip>::Clear();
    Assets<AnimatorController>::Clear();
}
BENCHMARK(AnimationFrame)->Name("Interface/Animations200")->Unit(benchmark::kMicrosecond);

void HitTest(benchmark::State& state) {
    Engine e;
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 100; ++i) {
        GameObject* panel = e.CreateObject("panel");
        panel->transform().SetParent(&canvas->transform(), false);
        auto* r = panel->AddComponent<RectTransform>();
        // A grid of ten columns: panel 37 is in column 7, row 3, at (80, -60).
        r->anchoredPosition = {float(i % 10) * 40 - 200, float(i / 10) * 30 - 150};
        panel->AddComponent<Image>();
        // Two children and their panel make three images, so 100 panels give 300; only the first
        // child is also a button.
        for (int k = 0; k < 2; ++k) {
            GameObject* child = e.CreateObject("child");
            child->transform().SetParent(&panel->transform(), false);
            child->AddComponent<RectTransform>()->sizeDelta = {30, 20};
            child->AddComponent<Image>();
            if (k == 0) child->AddComponent<Button>();
        }
    }
    // No frame is run, so the time is the raycast alone; DoNotOptimize keeps the compiler from
    // dropping the unused result.
    for (auto _ : state) benchmark::DoNotOptimize(UiDrawList::Raycast(e, {480, 320}));
}
BENCHMARK(HitTest)->Name("Interface/HitTest300")->Unit(benchmark::kMicrosecond);

}  // namespace
