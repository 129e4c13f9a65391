#pragma once
// The hint picture over a level's first plays on this device: shown at the first three starts
// ("OnceAnim" counts them), once the mission is confirmed, each time hidden again 3 s later.
#include "platform/core/Engine.h"

class PlayinLevel1 : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> image;  // the hint picture

    static constexpr int kShowings = 3;
    static constexpr float kShownFor = 3;  // s

    static void Describe(eng::Schema<PlayinLevel1>& s);
    void Start() override;

  private:
    static bool Playing();
    eng::Routine ShowWhilePlaying();
};
