#pragma once
// Deep water: the vehicle driving in splashes and the level fails 1 s later. Fires once.
#include "platform/core/Engine.h"

class CollisiionDetection : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> WaterSplash;  // the effect to copy

    static void Describe(eng::Schema<CollisiionDetection>& s);
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void ShowGameover();

    static constexpr float kFailDelay = 1;

  private:
    bool isGameOver = false;
};
