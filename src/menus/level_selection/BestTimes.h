#pragma once
// The best time of each finished level under its button in the level selection, from the
// level's kept best run (GhostRun); empty for a level without one.
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class Text;
}

class BestTimes : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::Text>> times;  // element 0 = level 1

    static void Describe(eng::Schema<BestTimes>& s);
    void Start() override;
};
