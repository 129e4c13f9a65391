/*
 * Drives one tween through time: Advance adds a step to elapsed, waits out the delay, starts the
 * tween when first needed and has the subclass render the new position. GotoPosition splits a
 * position into a cycle and a time within it. Callbacks run in the order start, update, step,
 * completion, kill; each may kill the tween, so killed is tested again between them.
 */
#include "platform/packages/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/packages/tween/TweenService.h"

namespace eng {

namespace {
constexpr int kMaxStepCallbacks = 1000;  // one huge step over many tiny cycles
// Frame steps are floats: fifty steps of 0.02 s add up to a hair under 1 s. Times this close
// to an end or a boundary count as reaching it.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

double TweenCore::PlayDuration() const {
    double d = CycleDuration();
    if (d <= 0) return 0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return d * double(loops > 0 ? loops : 1);
}

double TweenCore::SpanInSequence() const {
    double d = CycleDuration();
    double play = loops < 0 ? d : PlayDuration();
    return double(delay) + play;
}

float TweenCore::Progress(double t) const {
    double d = CycleDuration();
    float x = d > 0 ? float(t / d) : 1.f;
    x = x < 0 ? 0 : (x > 1 ? 1 : x);
    if (customEase) return customEase(x);
    Ease e = ease == Ease::Default && service ? service->defaultEase : ease;
    return Easing::Evaluate(e, x);
}

void TweenCore::GotoPosition(double pos) {
    double d = CycleDuration();
    if (d <= 0) {
        Render(0, 0);
        return;
    }
    int cycle;
    double t;
    double play = PlayDuration();
    // The exact end belongs to the last cycle: three 1 s cycles at pos 3 show cycle 2 at t = 1,
    // where plain division would give cycle 3 at t = 0.
    if (pos + kTimeEpsilon >= play) {
        cycle = (loops > 0 ? loops : 1) - 1;
        t = d;
    } else {
        double c = std::floor((pos + kTimeEpsilon) / d);
        cycle = c > 2e9 ? 2000000000 : int(c);
        t = std::max(0.0, pos - c * d);
    }
    // Odd yoyo cycles run backwards: with d = 1, pos 1.25 is cycle 1 at t = 0.25 and is rendered
    // at 0.75.
    bool back = loopType == LoopType::Yoyo && cycle % 2 == 1;
    Render(back ? d - t : t, cycle);
}

bool TweenCore::EnsureStarted() {
    if (killed) return false;
    if (started) return true;
    // Set before Startup and onStart, so a call back into the tween from either cannot start it
    // twice.
    started = true;
    if (!Startup()) {
        Kill();
        return false;
    }
    if (onStart) onStart();
    return !killed;
}

void TweenCore::Advance(double dt) {
    if (killed || paused) return;
    if (!TargetAlive()) {
        Kill();
        return;
    }
    elapsed += dt;
    if (elapsed + kTimeEpsilon < delay) return;
    if (!EnsureStarted()) return;
    double pos = std::max(0.0, elapsed - delay);
    const double play = PlayDuration();
    const bool done = pos + kTimeEpsilon >= play;
    if (done) pos = play;
    const double d = CycleDuration();
    int cyclesDone;
    if (done)
        cyclesDone = d > 0 ? (loops > 0 ? loops : 1) : 1;
    else
        cyclesDone = int(std::min(std::floor((pos + kTimeEpsilon) / d), 2e9));
    GotoPosition(pos);
    if (killed) return;
    if (onUpdate) onUpdate();
    // One step can finish several cycles: going from 1 completed to 4 fires three times. Calls
    // beyond the cap are dropped, since completedLoops then jumps to cyclesDone.
    for (int i = 0, n = std::min(cyclesDone - completedLoops, kMaxStepCallbacks); i < n && !killed; ++i)
        if (onStepComplete) onStepComplete();
    completedLoops = cyclesDone;
    if (killed || !done) return;
    completed = true;
    if (onComplete) onComplete();
    Kill();
}

void TweenCore::Finish() {
    if (killed || !TargetAlive()) {
        Kill();
        return;
    }
    if (!EnsureStarted()) return;
    double d = CycleDuration();
    double play = PlayDuration();
    if (std::isinf(play)) {
        // Endless: stop at the end of the cycle it is in.
        double pos = std::max(0.0, elapsed - delay);
        // d is above 0 here, because PlayDuration returns 0 for an empty cycle before it looks at
        // loops. With d = 1 and pos = 2.4, play becomes 3.
        play = (std::floor(pos / d) + 1) * d;
        double c = std::floor(pos / d);
        bool back = loopType == LoopType::Yoyo && std::fmod(c, 2.0) != 0;
        Render(back ? 0 : d, int(std::min(c, 2e9)));
    } else {
        GotoPosition(play);
    }
    elapsed = delay + play;
    if (killed) return;
    if (onUpdate) onUpdate();
    if (!killed && onStepComplete) onStepComplete();
    if (killed) return;
    completed = true;
    if (onComplete) onComplete();
    Kill();
}

void TweenCore::Restart() {
    if (killed) return;
    // started stays set, so the captured start values are kept and onStart does not fire again.
    if (started) GotoPosition(0);
    elapsed = 0;
    completedLoops = 0;
    completed = false;
    paused = false;
}

void TweenCore::Kill() {
    if (killed) return;
    // Set before onKill, so a Kill made inside that callback returns at once.
    killed = true;
    if (onKill) onKill();
}

}  // namespace eng
