#pragma once
// Easing curves: f(0) = 0 and f(1) = 1; back and elastic curves overshoot in between.
// Default stands for the library's default curve (TweenService::DefaultEase, OutQuad unless
// changed).
namespace eng {

enum class Ease {
    Default,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

enum class LoopType {
    Restart,      // each cycle starts again from the start value
    Yoyo,         // every second cycle runs back to the start value
    Incremental,  // each cycle continues from where the last ended, adding the change again
};

class Easing {
  public:
    // The curve at t in 0..1 (Default evaluates as OutQuad).
    static float Evaluate(Ease ease, float t);
};

}  // namespace eng
