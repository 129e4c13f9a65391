// The cash balance saturates at the limits of the stored integer.
#include <gtest/gtest.h>

#include <limits>

#include "core/Cash.h"
#include "core/PrefKeys.h"
#include "platform/store/ScopedPrefs.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(Cash, AddsAndSaturatesInsteadOfWrapping) {
    // Amounts are wider than the balance, so 1LL << 40 must be clamped after the sum, not cut down
    // to an int before it. Opposite limits need no clamping: 2147483647 - 2147483648 = -1.
    struct Case {
        int balance;
        long long amount;
        int result;
    } cases[] = {{0, 2000, 2000},          {kMax - 1000, 2000, kMax}, {kMax, 1, kMax},
                 {500, -300, 200},         {kMin + 10, -2000, kMin},  {kMax, kMin, -1},
                 {0, 1LL << 40, kMax},     {0, -(1LL << 40), kMin},   {kMax, -(1LL << 62), kMin},
                 {kMin, (1LL << 62), kMax}};
    for (const Case& c : cases)
        EXPECT_EQ(Cash::SaturatingAdd(c.balance, c.amount), c.result) << c.balance << " + " << c.amount;
}

TEST(Cash, CreditStoresAtOnceAndReportsBothBalances) {
    eng::ScopedPrefs prefs;
    // Only 500 fits below the limit, so a credit of 2000 ends at kMax. Reading the store directly
    // shows that the clamped balance was written, not just reported.
    PrefKeys::XP.Set(kMax - 500);
    const CashChange change = Cash::Credit(2000);
    EXPECT_EQ(change.before, kMax - 500);
    EXPECT_EQ(change.after, kMax);
    EXPECT_EQ(prefs.store().GetInt("XP", 0), kMax);
    EXPECT_EQ(Cash::Balance(), kMax);
}

}  // namespace
