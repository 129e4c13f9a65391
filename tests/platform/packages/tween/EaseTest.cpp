// Easing curves at their ends and at published points.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/packages/tween/Ease.h"

using namespace eng;

// Walks the enum by its integer values, so a curve declared after InOutBounce would not be
// covered.
TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = int(Ease::Default); i <= int(Ease::InOutBounce); ++i) {
        EXPECT_NEAR(Easing::Evaluate(Ease(i), 0), 0, 1e-5f) << i;
        EXPECT_NEAR(Easing::Evaluate(Ease(i), 1), 1, 1e-5f) << i;
    }
}

TEST(EaseTest, KnownValues) {
    // The values follow from the curves' formulas: InQuad at 0.5 is 0.5 squared, 0.25, and OutQuad
    // mirrors it as 1 - 0.25 = 0.75. InOut curves pass through 0.5 at the midpoint whatever their
    // power, so several are sampled at 0.25, where InOutQuad gives 2 * 0.0625 = 0.125. Back and
    // Elastic leave the range 0 to 1, so results must not be clamped.
    struct Case {
        Ease ease;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Default, 0.5f, 0.75f},  // the library default is OutQuad
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::OutBounce, 0.9f, 0.988125f},
    };
    // The tolerance absorbs float rounding in the roots and powers; the curve's number and time
    // identify a failing row.
    for (const Case& c : cases)
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.value, 1e-5f) << int(c.ease) << " at " << c.t;
}
