#pragma once
// Plays named clips on an object (the legacy animation component). Play(name) stops the other
// clips and plays that one from its state's time: 0 after a Stop or the end of a play, the end
// of the clip when its speed is negative (so it runs backwards to the start). A clip already
// playing goes on where it is. A clip that wraps Once stops at its end and rewinds to 0,
// leaving the last pose. With playAutomatically the default clip plays each time the object
// is shown. Advanced after Update, in scaled time.
#include <string>
#include <vector>

#include "platform/animation/AnimationState.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class Animation : public Behaviour {
  public:
    AssetRef<AnimationClip> clip;                // the default clip
    std::vector<AssetRef<AnimationClip>> clips;  // every clip this object can play
    bool playAutomatically = true;               // play the default clip when shown

    Animation() = default;
    Animation(const Animation& o);  // the copy starts with fresh play heads

    bool Play();  // the default clip
    bool Play(const std::string& name);
    bool CrossFade(const std::string& name) { return Play(name); }  // no blending: a cut
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // The state of a clip by name, or null.
    AnimationState* State(const std::string& name);
    AnimationState* operator[](const std::string& name) { return State(name); }
    const std::vector<AnimationState>& States();

    // Called by the animation system every frame.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(Schema<Animation>& s);

  private:
    void BuildStates();
    bool PlayDefault() { return Play(); }
    std::vector<AnimationState> states_;
};

}  // namespace eng
