/*
 * Draws every number from one process-wide 256-bit state. Next advances it and yields 64 bits,
 * which the other draws shape into integers, floats and vectors, so a replay needs the same seed
 * and the same order of calls. Until Seed is called, the state comes from the steady clock.
 */
#include "platform/device/Random.h"

#include <chrono>

namespace eng {
namespace {
// splitmix64 to spread the seed, xoshiro256** to draw: the same numbers on every platform,
// unlike the standard distributions.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    // k must be 1..63, since a shift by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

struct Generator {
    std::uint64_t s[4];
    explicit Generator(std::uint64_t seed) { Reseed(seed); }
    void Reseed(std::uint64_t seed) {
        // SplitMix advances seed by reference, so the four words differ and cannot all be zero, a
        // state xoshiro would never leave.
        for (auto& v : s) v = SplitMix(seed);
    }
};
Generator& Gen() {
    static Generator g(std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    return g;
}
}  // namespace

std::uint64_t Random::Next() {
    auto& s = Gen().s;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

void Random::Seed(std::uint64_t seed) {
    Gen().Reseed(seed);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened before subtracting, because the full int range does not fit in an int.
    const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    // limit is a multiple of span. With a span of 10, the top six 64-bit values are drawn again.
    do r = Next();
    while (r >= limit);
    return int(std::int64_t(min) + std::int64_t(r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 reaches both ends.
    return float(Next() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

Vector3 Random::InsideUnitSphere() {
    // Redraws points of the enclosing cube until one lies in the sphere, which keeps the density
    // even. About 52% pass, so the number of draws used varies.
    for (;;) {
        Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

}  // namespace eng
