#pragma once
// Every engine sound object of the level, switched off at once when the level is failed.
#include <vector>

#include "platform/core/Engine.h"

class AllEngineSounds : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::GameObject>> engineSounds;

    static void Describe(eng::Schema<AllEngineSounds>& s);
    void DisableAllSounds();
};
