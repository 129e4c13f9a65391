/*
 * Reads and writes the balance through PrefKeys::XP, with no copy kept here.
 */
#include "core/Cash.h"

#include <algorithm>
#include <limits>

#include "core/PrefKeys.h"

int Cash::Balance() {
    return PrefKeys::XP.Get();
}

// A balance of 2147483000 plus 1000 gives 2147483647. Clamping amount to the full int span never
// changes the result.
int Cash::SaturatingAdd(int balance, std::int64_t amount) {
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    // amount is clamped first so the 64-bit sum itself cannot overflow.
    const std::int64_t sum = std::int64_t(balance) + std::clamp(amount, lo - hi, hi - lo);
    return int(std::clamp(sum, lo, hi));
}

// At a limit, after - before is smaller than the amount asked for.
CashChange Cash::Credit(int amount) {
    const int before = Balance();
    const int after = SaturatingAdd(before, amount);
    PrefKeys::XP.Set(after);
    return {before, after};
}
