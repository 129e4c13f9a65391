#pragma once
// A tween of one value: startup captures the start (and resolves relative ends), apply sets
// the value for a progress (0 at the start, 1 at the end; beyond for overshooting eases; plus
// the cycle index for incremental loops).
#include <functional>

#include "platform/packages/tween/TweenCore.h"

namespace eng {

class PropertyTween : public TweenCore {
  public:
    std::function<bool()> startup;  // false when the target cannot be tweened
    std::function<void(float progress)> apply;

  protected:
    bool Startup() override { return !startup || startup(); }
    void Render(double cycleTime, int cycleIndex) override {
        float p = Progress(cycleTime);
        if (loopType == LoopType::Incremental) p += float(cycleIndex);
        if (apply) apply(p);
    }
};

}  // namespace eng
