#pragma once
// Up to three stars under each level button, drawn once per load of the scene.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class LevelSelectionStarScript : public eng::Behaviour {
  public:
    // One star group per level, element 0 = level 1; children 1..3 hold the star images.
    std::vector<eng::Ref<eng::GameObject>> Stars;
    int UnlockedLevels = 1;

    static void Describe(eng::Schema<LevelSelectionStarScript>& s);
    void Start() override;
    void DisplayGottedStars(const std::string& str, int index);
};
