#pragma once
// A sound on this object whose loudness follows the distance between two objects: full when
// they meet, falling linearly to silence at 150 units.
#include "platform/core/Engine.h"

class DistanceOfObjects : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> target1, target2;

    static constexpr float kSilentAt = 150;  // units

    static float VolumeAt(float distance);
    static void Describe(eng::Schema<DistanceOfObjects>& s);
    void Update() override;
};
