#pragma once
// The tween library: one call makes a tween that starts playing at once (after its delay) on
// the current engine's TweenService. Every call returns a handle for chained settings
// (Tween.h). Times are seconds; the default curve is TweenService::defaultEase (OutQuad).
// See docs/tweens.md for how the calls of the game's two tween libraries map onto these.
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/packages/tween/Tween.h"

namespace eng {

class Graphic;
class RectTransform;

enum class RotateMode {
    Fast,           // each Euler angle the shorter way round (at most 180 degrees)
    FastBeyond360,  // each Euler angle straight to the value given (-720 turns twice)
};

struct ShakeSettings {
    Vector3 strength{1, 1, 1};  // largest offset per axis (units, or degrees for rotations)
    int vibrato = 10;           // shakes per second, >= 1
    float randomness = 90;      // degrees 0..180 a shake may turn from the opposite of the last
    bool snapping = false;      // round to whole units
    bool fadeOut = true;        // shakes shrink to nothing towards the end
};

class Tweens {
  public:
    // ---- Transforms ----
    static Tween Move(Transform& t, const Vector3& to, float duration);       // world position
    static Tween MoveLocal(Transform& t, const Vector3& to, float duration);  // local position
    // By an offset, along the object's own axes (Space::Self) or the world's.
    static Tween MoveBy(Transform& t, const Vector3& by, float duration, Space space = Space::Self);
    static Tween Scale(Transform& t, const Vector3& to, float duration);  // local scale
    static Tween Scale(Transform& t, float to, float duration);
    static Tween Rotate(Transform& t, const Vector3& eulerTo, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween RotateLocal(Transform& t, const Vector3& eulerTo, float duration,
                             RotateMode mode = RotateMode::Fast);
    // ---- Interface ----
    static Tween AnchorPos(RectTransform& r, const Vector2& to, float duration);
    static Tween AnchorPos3D(RectTransform& r, const Vector3& to, float duration);
    static Tween Fade(Graphic& g, float alpha, float duration);  // images and texts
    static Tween ColorTo(Graphic& g, const Color& to, float duration);
    // ---- Values and calls ----
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    static Tween DelayedCall(float delay, std::function<void()> fn);
    // ---- Shakes and punches (back to the start value at the end) ----
    static Tween ShakePosition(Transform& t, float duration, const ShakeSettings& s = {});
    static Tween ShakeRotation(Transform& t, float duration, const ShakeSettings& s = {});
    static Tween ShakeScale(Transform& t, float duration, const ShakeSettings& s = {});
    static Tween ShakeAnchorPos(RectTransform& r, float duration, const ShakeSettings& s = {});
    // Towards punch and springing back, vibrato times a second; elasticity 0..1 is how far
    // it swings past the start.
    static Tween PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchRotation(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    // ---- Sequences ----
    static Sequence MakeSequence();

    // ---- By target: a Transform (also its RectTransform's tweens), a RectTransform, a
    // Graphic, or a GameObject (everything on it). Return how many tweens they touched.
    static int Kill(const Transform& t, bool complete = false);
    static int Kill(const RectTransform& r, bool complete = false);
    static int Kill(const Graphic& g, bool complete = false);
    static int Kill(const GameObject& g, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(const GameObject& g);
    static int Play(const GameObject& g);
    static bool IsTweening(const Transform& t);
    static bool IsTweening(const GameObject& g);
    static int ActiveCount();
};

}  // namespace eng
