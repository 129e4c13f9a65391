#pragma once
// The passenger's pick-up zone: the player stands the vehicle in it until the bar is full, a
// cut-scene shows the lady getting in, and the drop-off zone at the airport is shown.
#include "missions/passenger/PassengerZone.h"

class PassengerPicking : public PassengerZone {
  public:
    eng::Ref<eng::GameObject> DropPosition;  // the drop-off zone, shown once she is in
    eng::Ref<eng::GameObject> arrow;         // empty: the object tagged "arrow"

    static const char* const kMessages[4];

    static void Describe(eng::Schema<PassengerPicking>& s);

    void PickPassenger() override;
    void PassengerPickingComplete();

    // The cut-scene has begun and not yet handed the vehicle back.
    bool IsHolding() const { return isParked && !CutSceneDone(); }
};
