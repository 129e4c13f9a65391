#pragma once
// Every engine sound object of the level, switched off at once when the level is failed. It
// listens for the level controller's failure on the level events hub.
#include <vector>

#include "platform/core/Engine.h"

class AllEngineSounds : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::GameObject>> engineSounds;

    static void Describe(eng::Schema<AllEngineSounds>& s);
    void OnEnable() override;
    void OnDisable() override;
    void DisableAllSounds();

  private:
    int failedToken_ = 0;
};
