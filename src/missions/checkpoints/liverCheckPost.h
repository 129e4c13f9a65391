#pragma once
// A checkpost: the barrier gate with the lift and lower clips named by the designer.
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"

namespace eng {
class Animation;
class AnimationClip;
}  // namespace eng

class liverCheckPost : public eng::Behaviour {
  public:
    eng::Ref<eng::Animation> checkpost;
    eng::AssetRef<eng::AnimationClip> openClip, closeClip;  // only their names are used

    static void Describe(eng::Schema<liverCheckPost>& s);
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};
