// The number formats the interface shows.
#include <gtest/gtest.h>

#include "platform/ui/Format.h"

using namespace eng;

TEST(FormatTest, ThousandsSeparatorsWithoutDecimals) {
    // The smallest 64-bit value has no positive counterpart of the same width, so a formatter that
    // simply negates its input would overflow on the last case.
    const std::pair<std::int64_t, const char*> cases[] = {
        {12345, "12,345"},
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1234567, "-1,234,567"},
        {30000, "30,000"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (auto& [v, text] : cases) EXPECT_EQ(Format::N0(v), text) << v;
    // Rounding halves to even would give 1,234 here, so this value tells the two rules apart.
    EXPECT_EQ(Format::N0(1234.5), "1,235");  // halves away from zero
    // A negative value that rounds to zero loses its sign.
    EXPECT_EQ(Format::N0(-0.4), "0");
}

TEST(FormatTest, TwoDigits) {
    // Two is a minimum width for the digits alone: 123 is not cut, and the minus sign of -5 is not
    // counted.
    const std::pair<std::int64_t, const char*> cases[] = {
        {5, "05"}, {0, "00"}, {59, "59"}, {123, "123"}, {-5, "-05"}};
    for (auto& [v, text] : cases) EXPECT_EQ(Format::D2(v), text) << v;
    EXPECT_EQ(Format::Pad00(5), "05");
    EXPECT_EQ(Format::Pad00(4.5), "05");  // "{0:00}" rounds halves away from zero
    EXPECT_EQ(Format::Pad00(4.4), "04");
}

TEST(FormatTest, MinutesAndSeconds) {
    // Minutes do not roll over into hours, so 3600 s gives 60:00.
    const std::pair<double, const char*> cases[] = {
        {75, "01:15"}, {0, "00:00"}, {9, "00:09"}, {600, "10:00"}, {3599, "59:59"}, {3600, "60:00"},
    };
    for (auto& [v, text] : cases) EXPECT_EQ(Format::MinutesSeconds(v), text) << v;
}

TEST(FormatTest, ShortestGeneralForm) {
    // Each text has just enough digits to identify the float: a third needs eight. Small values
    // turn to exponents between 0.0001 and 0.00001, and the exponent has at least two digits.
    const std::pair<float, const char*> cases[] = {
        {10.f, "10"},        {7.5f, "7.5"},        {0.1f, "0.1"},           {-2.25f, "-2.25"},
        {0.f, "0"},          {100000.f, "100000"}, {1.f / 3, "0.33333334"}, {0.0001f, "0.0001"},
        {0.00001f, "1E-05"}, {1.5e-7f, "1.5E-07"}, {1e15f, "1E+15"},        {123456.7f, "123456.7"},
    };
    for (auto& [v, text] : cases) EXPECT_EQ(Format::General(v), text) << v;
}
