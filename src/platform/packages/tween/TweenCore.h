#pragma once
// The state of one running tween or sequence, owned by the TweenService. Game code holds a
// Tween handle instead; this is what the handle edits.
//
// A tween waits `delay`, then runs `loops` cycles of `duration` (loops < 0: without end).
// Its position in a cycle maps through the ease onto a progress 0..1 that subclasses apply.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/packages/tween/Ease.h"

namespace eng {

class GameObject;
class TweenService;
using TweenId = std::uint64_t;

class TweenCore {
  public:
    virtual ~TweenCore() = default;

    TweenId id = 0;
    TweenService* service = nullptr;

    // Settings
    float duration = 0;  // seconds per cycle, >= 0
    float delay = 0;     // seconds before the first cycle, >= 0
    int loops = 1;       // cycles; < 0 without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Default;
    std::function<float(float)> customEase;  // replaces ease when set
    bool realTime = false;                   // advance on unscaled time (runs at time scale 0)
    bool relative = false;                   // the end value is an offset from the start value

    // What the tween works on. It ends quietly (no completion) once target or link is gone.
    Ref<Object> target;
    bool hasTarget = false;
    const Object* key = nullptr;  // what Kill(target) matches; only compared
    Ref<GameObject> owner;        // the object holding the target
    Ref<GameObject> link;
    bool hasLink = false;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State
    double elapsed = 0;  // seconds advanced, delay included
    bool started = false;
    bool paused = false;
    bool killed = false;
    bool completed = false;
    bool inSequence = false;
    int completedLoops = 0;

    bool TargetAlive() const { return (!hasTarget || target) && (!hasLink || link); }
    double CycleDuration() const { return duration > 0 ? duration : 0; }
    // Seconds from the end of the delay to the end of the last cycle (infinite when endless).
    double PlayDuration() const;
    // delay + PlayDuration, with an endless tween counted as one cycle (inside sequences).
    double SpanInSequence() const;

    // Advances by dt seconds of its own time; fires callbacks; may kill itself.
    void Advance(double dt);
    // Runs to the end now (an endless tween to the end of its current cycle), firing callbacks.
    void Finish();
    // Back to the start, delay included, and playing.
    void Restart();
    void Kill();
    // Starts the tween if it has not (captures start values, fires onStart); false if it ended.
    bool EnsureStarted();
    // Shows the tween at pos seconds after its delay.
    void GotoPosition(double pos);
    float Progress(double cycleTime) const;  // eased progress for a time within a cycle

    virtual void CollectChildren(std::vector<TweenCore*>&) {}

  protected:
    virtual bool Startup() = 0;                                 // false ends the tween quietly
    virtual void Render(double cycleTime, int cycleIndex) = 0;  // yoyo already mirrored
};

}  // namespace eng
