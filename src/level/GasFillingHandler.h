#pragma once
// The filling station: a vehicle that drives in is refuelled in a short cut-scene, gets 50 s
// more on the clock, and the level completes.
#include "platform/core/Engine.h"

namespace eng {
class Image;
}

class GasFillingHandler : public eng::Behaviour {
  public:
    eng::Ref<eng::Image> gasfilling;       // the station's own bar, fill 0..1
    eng::Ref<eng::GameObject> gasBar;      // the panel holding the bar
    eng::Ref<eng::GameObject> animCamera;  // cut-scene camera
    eng::Ref<eng::GameObject> BusCamera;   // the driving camera, hidden meanwhile

    static void Describe(eng::Schema<GasFillingHandler>& s);
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override;

  private:
    eng::Routine Refuel();
};
