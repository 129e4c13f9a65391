#pragma once
// Sits on a vehicle and, every physics step while that vehicle is the one being driven, writes
// its ground speed in km/h to the store's transient "CarSpeed" (the parking check, the dust and
// the dashboard read it there). The vehicle that is not driven writes nothing, so the value is
// always the driven vehicle's.
#include "platform/core/Engine.h"
#include "platform/packages/vehicle/VehicleController.h"

class SpeedReporter : public eng::Behaviour {
  public:
    // Empty: the controller on this object.
    eng::Ref<eng::VehicleController> vehicle;

    static void Describe(eng::Schema<SpeedReporter>& s);
    void Awake() override;
    void FixedUpdate() override;
};
