#pragma once
// Tweens and calls placed on one timeline. Items run at their own eases; the sequence loops
// (restart or yoyo; incremental counts as restart) and is paused, killed or completed as one.
// Callbacks placed on the timeline fire when the play passes them going forwards.
#include <functional>
#include <memory>
#include <vector>

#include "platform/packages/tween/TweenCore.h"

namespace eng {

class TweenSequence : public TweenCore {
  public:
    // Takes over a tween that has not started and belongs to no sequence (an endless one plays
    // one cycle); false otherwise.
    bool Place(std::unique_ptr<TweenCore> tween, double at);
    void PlaceCallback(std::function<void()> fn, double at);
    void ExtendTo(double end);  // intervals
    double End() const { return duration; }
    double LastStart() const { return lastStart_; }

    void CollectChildren(std::vector<TweenCore*>& out) override;

  protected:
    bool Startup() override { return true; }
    void Render(double cycleTime, int cycleIndex) override;

  private:
    struct Item {
        double at = 0;
        std::unique_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        double lastLocal = -1;  // where the item was last shown; -1: never
    };
    void RenderItem(Item& item, double t, bool forward);
    void Pass(double t);  // every item to time t, in the order the direction needs

    std::vector<Item> items_;
    double lastStart_ = 0;
    double prevTime_ = -1;
    int prevCycle_ = 0;
};

}  // namespace eng
