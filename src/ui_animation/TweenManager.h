#pragma once
// Entry animation of an interface element, built each time the element is shown: a slide of
// its anchored position, a scale from a start factor (then an optional shake) and a fade of it
// and what lies beneath it. All of it runs on real time, so a paused game's menus still move.
#include "platform/core/Engine.h"
#include "platform/packages/tween/Ease.h"

class TweenManager : public eng::Behaviour {
  public:
    bool isScale = false;
    bool isScaleLoop = false;
    float startScale = 2, endScale = 1;
    float delayDuration = 0;  // before the scale
    bool isPosition = true;
    bool isLoopable = false;
    float positionDelay = 0;  // before the slide
    bool isX = false;
    float startX = 0, endX = 0;
    bool isY = true;
    float startY = 0, endY = 0;
    bool isShake = false;
    float strength = 0, shakeDuration = 0;
    bool isFade = false;
    bool isChild = true;  // fade every image and text beneath too
    bool isLoop = false;  // the children's image fades repeat
    eng::LoopType fadeLoopType = eng::LoopType::Yoyo;
    float startFadeVal = 1, endFadeVal = 0;
    float duration = 1;
    eng::Ease ease = eng::Ease::Linear;

    static void Describe(eng::Schema<TweenManager>& s);
    void OnEnable() override;
    void Shake();

  private:
    void Slide();
    void ScaleIn();
    void FadeIn();
};
