#pragma once
// The passenger's pick-up zone: the player stands the vehicle in it until the bar is full, a
// cut-scene shows the lady getting in, and the drop-off zone at the airport is shown.
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class Image;
class Collider;
}  // namespace eng

class PassengerPicking : public eng::Behaviour {
  public:
    bool isParked = false;                             // the pick-up has started; never reset
    eng::Ref<eng::Image> parkingfill;                  // the fill bar, 0 to 1
    eng::Ref<eng::GameObject> PlayerTaxi;              // empty: the level's vehicle
    eng::Ref<eng::GameObject> FakeCar;                 // the cut-scene vehicle, "Take 001"
    std::vector<eng::Ref<eng::GameObject>> FakeCars;   // by vehicle number: the driven one's look
    eng::Ref<eng::GameObject> MainCamera;              // empty: the level's driving camera
    eng::Ref<eng::GameObject> PassengerPickingCamera;  // the cut-scene camera
    eng::Ref<eng::GameObject> Passenger;               // the lady, "Take 001" boards her
    eng::Ref<eng::GameObject> DropPosition;            // the drop-off zone, shown once she is in
    eng::Ref<eng::GameObject> arrow;                   // empty: the object tagged "arrow"

    static const char* const kMessages[4];

    static void Describe(eng::Schema<PassengerPicking>& s);
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    void PickPassenger();
    void PassengerPickingComplete();

    bool IsFilling() const { return startFilling && !isParked; }
    float Fill() const { return fill_; }
    // The cut-scene has begun and not yet handed the vehicle back.
    bool IsHolding() const { return isParked && !done_; }

  private:
    bool startFilling = false;  // a "Car" collider of the player vehicle is inside
    bool done_ = false;
    float fill_ = 0;
};
