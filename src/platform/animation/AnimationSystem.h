#pragma once
// Advances every enabled Animation and Animator once a frame, after the behaviours' Update
// and the routines (so a clip played or a parameter set in Update shows in the same frame).
#include <vector>

#include "platform/core/Engine.h"

namespace eng {

class Animation;
class Animator;

class AnimationSystem : public Service {
  public:
    void Add(Animation* a);
    void Remove(Animation* a);
    void Add(Animator* a);
    void Remove(Animator* a);
    void Update() override;

  private:
    std::vector<Ref<Animation>> animations_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace eng
