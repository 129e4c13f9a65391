#pragma once
// The passenger's drop-off zone at the airport: the same bar as the pick-up, a cut-scene of the
// lady getting out, then a police car comes into view and the objective becomes the escape.
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class Image;
class Collider;
}  // namespace eng

class DropPassenger : public eng::Behaviour {
  public:
    bool isParked = false;                             // the drop-off has started; never reset
    eng::Ref<eng::Image> parkingfill;                  // the fill bar, 0 to 1
    eng::Ref<eng::GameObject> PlayerTaxi;              // empty: the level's vehicle
    eng::Ref<eng::GameObject> FakeCar;                 // the cut-scene vehicle, "Take 001"
    std::vector<eng::Ref<eng::GameObject>> FakeCars;   // by vehicle number: the driven one's look
    eng::Ref<eng::GameObject> MainCamera;              // empty: the level's driving camera
    eng::Ref<eng::GameObject> PassengerPickingCamera;  // the cut-scene camera
    eng::Ref<eng::GameObject> PoliceCamera;            // shows the police car coming
    eng::Ref<eng::GameObject> Passenger;               // the lady; "StepOut" lets her out
    eng::Ref<eng::GameObject> PoliceCar;               // hidden until she is out
    eng::Ref<eng::GameObject> Arrow;                   // empty: the object tagged "arrow"

    static const char* const kMessages[4];
    static constexpr float kPoliceReveal = 3;  // s from the police car's reveal to the escape

    static void Describe(eng::Schema<DropPassenger>& s);
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void PickPassenger();
    void PassengerPickingComplete();
    void StartRunning();

    bool IsFilling() const { return startFilling && !isParked; }
    float Fill() const { return fill_; }
    // The cut-scene or the police reveal has begun and not yet handed the vehicle back.
    bool IsHolding() const { return isParked && !running_; }

  private:
    bool startFilling = false;  // a "Car" collider of the player vehicle is inside
    bool done_ = false, running_ = false;
    float fill_ = 0;
};
