#pragma once
// The player's cash balance ("XP"). Every change saturates at the limits of the stored 32-bit
// integer instead of wrapping round.
#include <cstdint>

struct CashChange {
    int before;
    int after;
};

class Cash {
  public:
    static int Balance();
    // Adds amount (negative to spend) to the stored balance at once.
    static CashChange Credit(int amount);
    static int SaturatingAdd(int balance, std::int64_t amount);
};
