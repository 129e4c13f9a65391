#pragma once
// The game's one random number generator. Seedable, so a test or a replay draws the same numbers.
#include <cstdint>

#include "platform/core/Math.h"

namespace eng {

class Random {
  public:
    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max].
    static float Range(float min, float max);
    static float Value();  // [0, 1]
    static Vector3 InsideUnitSphere();
    static void Seed(std::uint64_t seed);

  private:
    static std::uint64_t Next();
};

}  // namespace eng
