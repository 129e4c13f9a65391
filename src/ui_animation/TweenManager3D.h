#pragma once
// Entry animation of a 3D scene object, each time it is shown: a slide of its local position
// and a scale up to 1, in game time.
#include "platform/core/Engine.h"
#include "platform/packages/tween/Ease.h"

class TweenManager3D : public eng::Behaviour {
  public:
    bool isScale = false;
    float startScale = 2;
    bool isPosition = true;
    bool isX = false;
    float startX = 0, endX = 0;
    bool isY = true;
    float startY = 0, endY = 0;
    bool isZ = true;
    float startZ = 0, endZ = 0;
    float duration = 1;
    eng::Ease ease = eng::Ease::Linear;

    static void Describe(eng::Schema<TweenManager3D>& s);
    void OnEnable() override;
};
