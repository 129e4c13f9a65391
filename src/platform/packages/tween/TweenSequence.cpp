#include "platform/packages/tween/TweenSequence.h"

#include <algorithm>

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-5;  // float frame steps fall a hair short of exact times
}

bool TweenSequence::Place(std::unique_ptr<TweenCore> tween, double at) {
    if (!tween || tween->started || tween->inSequence) return false;
    tween->inSequence = true;
    tween->realTime = realTime;
    if (tween->loops < 0) tween->loops = 1;  // an endless item would never let the next one start
    lastStart_ = at;
    duration = float(std::max(double(duration), at + tween->SpanInSequence()));
    Item item;
    item.at = at;
    item.tween = std::move(tween);
    items_.push_back(std::move(item));
    return true;
}

void TweenSequence::PlaceCallback(std::function<void()> fn, double at) {
    Item item;
    item.at = at;
    item.callback = std::move(fn);
    items_.push_back(std::move(item));
    duration = float(std::max(double(duration), at));
}

void TweenSequence::ExtendTo(double end) {
    duration = float(std::max(double(duration), end));
}

void TweenSequence::CollectChildren(std::vector<TweenCore*>& out) {
    for (auto& item : items_)
        if (item.tween) {
            out.push_back(item.tween.get());
            item.tween->CollectChildren(out);
        }
}

void TweenSequence::RenderItem(Item& item, double t, bool forward) {
    if (!item.tween) {
        if (forward && prevTime_ + kTimeEpsilon < item.at && item.at <= t + kTimeEpsilon && item.callback)
            item.callback();
        return;
    }
    TweenCore& tw = *item.tween;
    if (tw.killed || !tw.TargetAlive()) return;
    const double span = tw.SpanInSequence();
    // Not reached yet: the value is left alone (the tween has not even captured its start).
    if (!tw.started && (t - item.at) + kTimeEpsilon < tw.delay) return;
    const double local = std::clamp(t - item.at, 0.0, span);
    if (local == item.lastLocal) return;
    const double before = item.lastLocal;
    item.lastLocal = local;
    if (!tw.EnsureStarted()) return;
    tw.GotoPosition(std::max(0.0, local - tw.delay));
    if (tw.killed) return;
    if (tw.onUpdate) tw.onUpdate();
    if (forward && local + kTimeEpsilon >= span && before + kTimeEpsilon < span) {
        if (!tw.killed && tw.onStepComplete) tw.onStepComplete();
        if (!tw.killed && tw.onComplete) tw.onComplete();
    }
}

void TweenSequence::Pass(double t) {
    const bool forward = t >= prevTime_;
    // Going back, later items are undone first so that earlier ones set the final values.
    if (forward) {
        for (size_t i = 0; i < items_.size() && !killed; ++i) RenderItem(items_[i], t, true);
    } else {
        for (size_t i = items_.size(); i-- > 0 && !killed;) RenderItem(items_[i], t, false);
    }
    prevTime_ = t;
}

void TweenSequence::Render(double t, int cycle) {
    if (cycle != prevCycle_) {
        const bool yoyo = loopType == LoopType::Yoyo;
        // Play out the cycle that was running (its last callbacks and completions) first.
        if (cycle > prevCycle_) Pass(yoyo && prevCycle_ % 2 == 1 ? 0 : double(duration));
        prevCycle_ = cycle;
        if (!yoyo && !killed) {
            // A restarted cycle: everything back to the start, then forwards again.
            Pass(0);
            prevTime_ = -1;
        }
    }
    if (!killed) Pass(t);
}

}  // namespace eng
