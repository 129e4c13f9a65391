#pragma once
// A sound on this object whose loudness follows the distance between two objects: full when
// they meet, falling linearly to silence at 150 units. Being ambience, the loop starts when the
// object is shown and only while sound is on, and stops when the level ends or it is hidden.
#include "platform/core/Engine.h"
#include "platform/core/Event.h"

class DistanceOfObjects : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> target1, target2;

    static constexpr float kSilentAt = 150;  // units

    static float VolumeAt(float distance);
    static void Describe(eng::Schema<DistanceOfObjects>& s);
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Stop();
    eng::Event<>::Token completed_{}, failed_{};
};
