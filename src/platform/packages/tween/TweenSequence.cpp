#include "platform/packages/tween/TweenSequence.h"

#include <algorithm>

namespace eng {

bool TweenSequence::Place(std::unique_ptr<TweenCore> tween, double at) {
    if (!tween || tween->started || tween->inSequence) return false;
    tween->inSequence = true;
    tween->realTime = realTime;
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

void TweenSequence::ExtendTo(double end) { duration = float(std::max(double(duration), end)); }

void TweenSequence::CollectChildren(std::vector<TweenCore*>& out) {
    for (auto& item : items_)
        if (item.tween) {
            out.push_back(item.tween.get());
            item.tween->CollectChildren(out);
        }
}

void TweenSequence::RenderItem(Item& item, double t, bool forward) {
    if (!item.tween) {
        if (forward && prevTime_ < item.at && item.at <= t && item.callback) item.callback();
        return;
    }
    TweenCore& tw = *item.tween;
    if (tw.killed || !tw.TargetAlive()) return;
    const double span = tw.SpanInSequence();
    const double local = std::clamp(t - item.at, 0.0, span);
    if (local == item.lastLocal) return;
    const double before = item.lastLocal;
    item.lastLocal = local;
    if (!tw.started && local <= tw.delay) return;  // not reached yet: leave the value alone
    if (!tw.EnsureStarted()) return;
    tw.GotoPosition(std::max(0.0, local - tw.delay));
    if (tw.killed) return;
    if (tw.onUpdate) tw.onUpdate();
    if (forward && local >= span && before < span) {
        if (!tw.killed && tw.onStepComplete) tw.onStepComplete();
        if (!tw.killed && tw.onComplete) tw.onComplete();
    }
}

void TweenSequence::Render(double t, int cycle) {
    if (cycle != prevCycle_) {
        prevCycle_ = cycle;
        if (loopType != LoopType::Yoyo) {
            // A restarted cycle: undo everything to the start, then play forwards again,
            // passing its callbacks again.
            for (size_t i = items_.size(); i-- > 0 && !killed;) RenderItem(items_[i], 0, false);
            prevTime_ = -1;
        }
    }
    const bool forward = t >= prevTime_;
    // Going back, later items are undone first so that earlier ones set the final values.
    if (forward) {
        for (size_t i = 0; i < items_.size() && !killed; ++i) RenderItem(items_[i], t, true);
    } else {
        for (size_t i = items_.size(); i-- > 0 && !killed;) RenderItem(items_[i], t, false);
    }
    prevTime_ = t;
}

}  // namespace eng
