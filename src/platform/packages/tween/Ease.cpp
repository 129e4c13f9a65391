/*
 * Turns linear time t in 0..1 into eased progress with one stateless switch, and registers the
 * names of the curves and loop types during static initialisation. Each Out curve is its In curve
 * turned round, 1 - In(1 - t), and the InOut curves join an In half to an Out half at t = 0.5.
 * Evaluate does not clamp t itself; TweenCore::Progress does so before calling it.
 */
#include "platform/packages/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
// InOutBack draws each half at half height, which would halve the overshoot too. The larger
// constant, about 2.595, brings the dip back to about -0.1.
constexpr float kBackInOut = kBack * 1.525f;
// The sine argument advances by 10 * t, so one full wave takes 3 units, or 0.3 of t. The in-out
// version below advances by 20 * t with a wave of 4.5 units, or 0.225 of t.
constexpr float kElastic = 2 * kPi / 3;
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Four parabolas that meet at height 1. Since n = d * d, the first reaches 1 exactly at t = 1 / d.
// Each later one is shifted to its own low point: at t = 1.5 / d, about 0.545, the result is 0.75,
// and the next two arcs only fall to 0.9375 and 0.984375. Changing one constant alone breaks the
// joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Scene files name curves as the tween libraries did: "OutQuad" and "easeOutQuad".
[[maybe_unused]] const bool kEnums = [] {
    // Runs as part of initialising kEnums; the bool exists only to give the call a place to run.
    // Both spellings of a curve map to the same value, while Default has a single name.
    RegisterEnum<Ease>({
        {"Default", Ease::Default},
        {"Linear", Ease::Linear},
        {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},
        {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
        {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic},
        {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
        {"linear", Ease::Linear},
        {"easeInSine", Ease::InSine},
        {"easeOutSine", Ease::OutSine},
        {"easeInOutSine", Ease::InOutSine},
        {"easeInQuad", Ease::InQuad},
        {"easeOutQuad", Ease::OutQuad},
        {"easeInOutQuad", Ease::InOutQuad},
        {"easeInCubic", Ease::InCubic},
        {"easeOutCubic", Ease::OutCubic},
        {"easeInOutCubic", Ease::InOutCubic},
        {"easeInQuart", Ease::InQuart},
        {"easeOutQuart", Ease::OutQuart},
        {"easeInOutQuart", Ease::InOutQuart},
        {"easeInQuint", Ease::InQuint},
        {"easeOutQuint", Ease::OutQuint},
        {"easeInOutQuint", Ease::InOutQuint},
        {"easeInExpo", Ease::InExpo},
        {"easeOutExpo", Ease::OutExpo},
        {"easeInOutExpo", Ease::InOutExpo},
        {"easeInCirc", Ease::InCirc},
        {"easeOutCirc", Ease::OutCirc},
        {"easeInOutCirc", Ease::InOutCirc},
        {"easeInBack", Ease::InBack},
        {"easeOutBack", Ease::OutBack},
        {"easeInOutBack", Ease::InOutBack},
        {"easeInElastic", Ease::InElastic},
        {"easeOutElastic", Ease::OutElastic},
        {"easeInOutElastic", Ease::InOutElastic},
        {"easeInBounce", Ease::InBounce},
        {"easeOutBounce", Ease::OutBounce},
        {"easeInOutBounce", Ease::InOutBounce},
    });
    RegisterEnum<LoopType>(
        {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}, {"Incremental", LoopType::Incremental}});
    return true;
}();

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        // Progress swaps Default for the service's default curve before calling, so this label
        // serves tweens without a service, direct calls, and a service default that is itself
        // Default.
        case Ease::Default:
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The second half measures back from the end: at t = 0.75, -2 * t + 2 is 0.5, giving 1
            // - 0.25 / 2 = 0.875, the mirror of 0.125 at t = 0.25. The cubic, quart and quint
            // versions work alike.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5.f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.f) / 2;
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to
            // exactly 0. OutExpo pins its end for the same reason.
            return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            // The max keeps the root's argument from going negative, which would yield NaN, if t
            // strays slightly past 1.
            return 1 - std::sqrt(std::max(0.f, 1 - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::max(0.f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(std::max(0.f, 1 - 4 * t * t))) / 2
                            : (std::sqrt(std::max(0.f, 1 - std::pow(-2 * t + 2, 2.f))) + 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * std::pow(t - 1, 3.f) + kBack * std::pow(t - 1, 2.f);
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2 * t, 2.f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                       : (std::pow(2 * t - 2, 2.f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
        case Ease::OutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // The 0.75 is a quarter of the 3-unit wave, so near t = 0 the sine is -1 and the curve
            // leaves from 0. At t = 1 the formula would still be about 0.0005 off, hence the fixed
            // end values above.
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
        case Ease::InOutElastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            // At t = 0.5 the sine argument is -1.125 units, a quarter of the 4.5-unit wave, so the
            // sine is -1 and both branches give 0.5.
            return t < 0.5f
                       ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                       : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // At t = 0.25 this is (1 - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Every enumerator returns above; a value outside the enum behaves as linear.
    return t;
}

}  // namespace eng
