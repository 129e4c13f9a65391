#pragma once
// A camera fly-through behind a menu: the camera moves and turns from each shot's start to its
// end, holds a second, cuts to the next shot's start, and so on without end; the sky turns
// slowly meanwhile.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/packages/tween/Tween.h"

struct TransitionTween {
    eng::Ref<eng::GameObject> startingTransform;  // where the shot starts (position and orientation)
    eng::Ref<eng::GameObject> endingTransform;    // where it ends
    float tweenDuration = 3;
    static void Describe(eng::Schema<TransitionTween>& s);
};

class CutsceneTweener : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> cameraObject;
    std::vector<TransitionTween> CameraTransform;  // the shots, in order
    int index = 0;                                 // the shot playing

    static void Describe(eng::Schema<CutsceneTweener>& s);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void PlaceAtStart();
    void PlayShot();
    eng::Routine NextShot();
    eng::Sequence shot_;
};
