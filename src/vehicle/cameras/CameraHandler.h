#pragma once
// Alternates endlessly between two cut-scene cameras at random whole-second intervals, in real
// time, so it goes on while the game is paused. Each enabling starts the alternation afresh.
#include <vector>

#include "platform/core/Engine.h"

class CameraHandler : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::GameObject>> CameraCutscene;  // elements 0 and 1

    static void Describe(eng::Schema<CameraHandler>& s);
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::Routine Alternate();
    eng::RoutineId routine_ = 0;
};
