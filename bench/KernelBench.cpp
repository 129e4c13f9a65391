// One steady frame of the kernel: 1,000 behaviours with Update and 1,000 waiting routines.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"

using namespace eng;

namespace {

class Spinner : public Behaviour {
  public:
    float angle = 0;
    int wakes = 0;
    void Update() override { angle += 90.f * Time::DeltaTime(); }
    Routine Loop(double period) {
        for (;;) {
            co_await Seconds(period);
            ++wakes;
        }
    }
};

void SteadyFrame(benchmark::State& state) {
    Engine e;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 1000; ++i) {
        GameObject* g = e.CreateObject("s" + std::to_string(i));
        spinners.push_back(g->AddComponent<Spinner>());
    }
    // Long waits that stay pending, with a few waking every frame.
    for (int i = 0; i < 1000; ++i)
        spinners[size_t(i)]->StartCoroutine(spinners[size_t(i)]->Loop(i % 50 == 0 ? 0.0 : 1e6));
    for (int i = 0; i < 10; ++i) e.Frame(1.f / 60.f);  // warm up: Starts, list capacities

    std::uint64_t before = bench::Allocations();
    for (auto _ : state) e.Frame(1.f / 60.f);
    std::uint64_t allocs = bench::Allocations() - before;
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs) / double(state.iterations()));
}
BENCHMARK(SteadyFrame)->Name("Kernel/SteadyFrame1000")->Unit(benchmark::kMicrosecond);

}  // namespace
