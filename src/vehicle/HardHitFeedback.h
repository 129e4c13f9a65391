#pragma once
// Sits on a player vehicle: a hard hit of the driven vehicle against something standing (a wall,
// a rock, a building, a parked vehicle) sounds a thud, shakes the driving camera and vibrates
// the device. Ground underneath, landings and scrapes along a wall are not hits: only the speed
// into the obstacle, across its surface, counts.
#include "platform/core/Engine.h"

namespace eng {
class AudioSource;
class VehicleController;
}  // namespace eng
class CameraShake;

class HardHitFeedback : public eng::Behaviour {
  public:
    eng::Ref<eng::AudioSource> thud;    // the knock; empty: no sound
    eng::Ref<CameraShake> cameraShake;  // empty: the scene's camera shake, if any
    float minSpeed = 20;                // km/h into the obstacle, from which a hit counts
    float quietTime = 0.6f;             // s after a hit before another one counts

    static void Describe(eng::Schema<HardHitFeedback>& s);
    void Awake() override;
    void OnCollisionEnter(eng::Collision& c) override;

    int Hits() const { return hits_; }

  private:
    eng::Ref<eng::VehicleController> vehicle_;
    double lastHit_ = -1e9;
    int hits_ = 0;
};
