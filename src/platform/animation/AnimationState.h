#pragma once
// One clip of an Animation component, with its own play head. Game code sets speed and time
// before Play (the drop-off scene plays a boarding clip backwards from its end).
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace eng {

class AnimationState {
  public:
    std::string name;  // the clip's name
    AssetRef<AnimationClip> clip;
    float speed = 1;                        // play rate; negative plays backwards
    double time = 0;                        // seconds into the play, unwrapped
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's own

    bool IsPlaying() const { return playing_; }
    float Length() const;
    float NormalizedTime() const;
    void SetNormalizedTime(float t) { time = double(t) * Length(); }

  private:
    friend class Animation;
    bool playing_ = false;
    bool firstStep_ = false;
    std::vector<Ref<Transform>> targets_;
};

}  // namespace eng
