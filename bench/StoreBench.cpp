// The store: a write committed to the file (WAL) and a read from the cache.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/Store.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A store in a directory named after the process id, so parallel runs stay apart. Within one
// process the path is the same each time, so two must not be alive at once.
struct TempStore {
    fs::path dir = fs::temp_directory_path() / ("sr-storebench-" + std::to_string(getpid()));
    std::unique_ptr<Store> store;
    TempStore() {
        // Clears what an earlier run with the same id may have left, before the store opens there.
        fs::remove_all(dir);
        store = Store::Open((dir / "prefs.db").string());
        // A store of the game's size: a few dozen keys.
        for (int i = 1; i <= 40; ++i) store->SetInt("Bus" + std::to_string(i), i % 2);
    }
    ~TempStore() {
        // Members are destroyed only after this body, so the store is let go explicitly before its
        // files are deleted.
        store.reset();
        fs::remove_all(dir);
    }
};

// The value rises on every write, so none repeats the one before. An error set ahead of the loop
// makes it run zero times.
void CommittedSetInt(benchmark::State& state) {
    TempStore t;
    if (!t.store->OnDisk()) state.SkipWithError("store did not open on disk");
    int v = 0;
    for (auto _ : state) t.store->SetInt("XP", ++v);
    state.counters["pending"] = t.store->PendingWrites();
}
BENCHMARK(CommittedSetInt)->Name("Store/SetInt_committed_WAL")->Unit(benchmark::kMicrosecond);

// Key and value are both long: the first value, -8585186052854775807, has 20 characters.
void CommittedSetString(benchmark::State& state) {
    TempStore t;
    int v = 0;
    for (auto _ : state)
        t.store->SetString("DAILY_BONUS_LAST_TIME_", std::to_string(-8585186052854775808LL + ++v));
}
BENCHMARK(CommittedSetString)->Name("Store/SetString_committed_WAL")->Unit(benchmark::kMicrosecond);

// Nothing here writes "XP", so the first read asks for an absent key and the second for a present
// one.
void CachedGetInt(benchmark::State& state) {
    TempStore t;
    t.store->SetInt("DAILY_BONUS_DONT_SHOW_AGAIN", 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.store->GetInt("XP"));
        benchmark::DoNotOptimize(
            t.store->GetInt("DAILY_BONUS_DONT_SHOW_AGAIN", 1));  // past short-string size
    }
    // Two reads per iteration: 1,000 iterations count as 2,000 items.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(CachedGetInt)->Name("Store/GetInt_cached_x2")->Unit(benchmark::kNanosecond);

void TransientSetFloat(benchmark::State& state) {
    TempStore t;
    float speed = 0;
    for (auto _ : state) t.store->SetTransientFloat("CarSpeed", speed += 0.1f);
}
BENCHMARK(TransientSetFloat)->Name("Store/SetTransientFloat")->Unit(benchmark::kNanosecond);

}  // namespace
