#pragma once
// Counts heap allocations in the benchmark executable (global operator new is replaced there).
#include <cstdint>

namespace bench {
std::uint64_t Allocations();
}
