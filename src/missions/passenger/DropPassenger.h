#pragma once
// The passenger's drop-off zone at the airport: the same bar as the pick-up, a cut-scene of the
// lady getting out, then a police car comes into view and the objective becomes the escape.
#include "missions/passenger/PassengerZone.h"

class DropPassenger : public PassengerZone {
  public:
    eng::Ref<eng::GameObject> PoliceCamera;  // shows the police car coming
    eng::Ref<eng::GameObject> PoliceCar;     // hidden until she is out
    eng::Ref<eng::GameObject> Arrow;         // empty: the object tagged "arrow"

    static const char* const kMessages[4];
    static constexpr float kPoliceReveal = 3;  // s from the police car's reveal to the escape

    static void Describe(eng::Schema<DropPassenger>& s);

    void PickPassenger() override;
    void PassengerPickingComplete();
    void StartRunning();

    // The cut-scene or the police reveal has begun and not yet handed the vehicle back.
    bool IsHolding() const { return isParked && !running_; }

  private:
    bool running_ = false;
};
