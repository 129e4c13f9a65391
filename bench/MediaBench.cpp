// Sound and video costs per frame: the audio service with a level's worth of playing sources
// (it must not allocate in a steady frame), and decoding one splash picture (well inside a
// 60 fps frame).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoPlayer.h"

using namespace eng;

namespace {

void AudioSteadyFrame(benchmark::State& state) {
    Engine e;
    Assets<AudioClip>::Add("bench_loop", AudioClip::Tone("bench_loop", 1.f));
    e.CreateObject("camera")->AddComponent<AudioListener>();
    for (int i = 0; i < 64; ++i) {
        auto* s = e.CreateObject("src" + std::to_string(i))->AddComponent<AudioSource>();
        s->clip = std::string("bench_loop");
        s->loop = true;
        // Odd sources are fully spatial and even ones flat, so 32 of the 64 go each way.
        s->spatialBlend = i % 2 ? 1.f : 0.f;
        s->Play();
    }
    // Ten uncounted frames let first-frame work and list growth settle before the count starts.
    for (int i = 0; i < 10; ++i) e.Frame(1.f / 60.f);
    // This is the process-wide count, so an allocation on another thread during the loop shows up
    // too.
    std::uint64_t before = bench::Allocations();
    for (auto _ : state) e.Frame(1.f / 60.f);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(bench::Allocations() - before) / double(state.iterations()));
}
BENCHMARK(AudioSteadyFrame)->Name("Media/AudioSteadyFrame64Sources")->Unit(benchmark::kMicrosecond);

void VideoPicture(benchmark::State& state) {
    VideoDecoder d;
    std::string error;
    const std::string path = VideoPlayer::Directory() + "/NLM.mp4";
    if (!d.Open(path, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    double t = 0;
    for (auto _ : state) {
        t += 0.04;
        // Reopening happens off the clock, and t goes back to 0.04, the first step. Keeping the
        // old t would make the next timed call decode up to a late moment instead of one step on.
        if (d.AtEnd()) {
            state.PauseTiming();
            d.Open(path, error);
            t = 0.04;
            state.ResumeTiming();
        }
        d.AdvanceTo(t);
        // Uses the picture's address so the compiler can't treat the decoded result as unneeded.
        benchmark::DoNotOptimize(d.CurrentFrame().pixels.data());
    }
}
BENCHMARK(VideoPicture)->Name("Media/VideoDecodeOnePicture640x360")->Unit(benchmark::kMillisecond);

}  // namespace
