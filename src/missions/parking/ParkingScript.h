#pragma once
// A parking zone: holds the level clock while the vehicle is inside; a zone tagged
// "Destination" completes the level once the vehicle stands still in it.
#include "platform/core/Engine.h"

namespace eng {
class Image;
}

class ParkingScript : public eng::Behaviour {
  public:
    bool isParked = false;             // cleared at start, never set here
    eng::Ref<eng::Image> parkingfill;  // scene content; not driven here

    static void Describe(eng::Schema<ParkingScript>& s);
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void LevelComplete();

    // Below this speed (km/h, the store's "CarSpeed") the vehicle counts as stopped.
    static constexpr float kStoppedSpeed = 1;

  private:
    bool startFilling = false;  // a "Bus" collider is inside
};
