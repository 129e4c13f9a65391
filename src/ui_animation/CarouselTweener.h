#pragma once
// Shows interface items one at a time: every 2 seconds the current one slides out to the right
// and vanishes while the next jumps to the left and slides into the middle.
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class RectTransform;
}

class CarouselTweener : public eng::Behaviour {
  public:
    enum class Position { Left = 0, Middle = 1, Right = 2 };

    std::vector<eng::Ref<eng::GameObject>> carouselObjects;  // interface items, in order
    eng::Ref<eng::GameObject> leftMostTransform, middleTransform, rightMostTransform;  // the stations

    static void Describe(eng::Schema<CarouselTweener>& s);
    void OnEnable() override;
    void OnDisable() override;
    void SetPosition(Position position, eng::RectTransform& item);

  private:
    eng::Routine Run();
};
