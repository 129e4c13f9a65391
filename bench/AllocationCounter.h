#pragma once
// Counts heap allocations in the benchmark executable (global operator new is replaced there).
#include <cstdint>

namespace bench {
std::uint64_t Allocations();
// Allocations made by the calling thread only: the driver's worker threads are not the game.
std::uint64_t ThreadAllocations();
// While on, every allocation on the calling thread prints its call stack to standard error
// (for finding where a steady frame allocates; SR_ALLOC_TRACE=1 turns it on in the benchmarks
// that support it).
void TraceAllocations(bool on);
}  // namespace bench
