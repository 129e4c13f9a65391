#pragma once
// Which vehicle the package's controls drive (one at a time), and the controls themselves:
// keyboard (arrows or WASD, Space for the hand brake), game controller (left stick steers,
// right trigger drives, left trigger brakes, X is the hand brake; A confirms), the scene's on-screen
// pedals and its control settings. One per engine.
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/packages/vehicle/DriverInput.h"

namespace eng {

class ControlSettings;
class PedalControls;
class VehicleController;

class DrivingInput : public Service {
  public:
    VehicleController* Driven() const;
    void SetDriven(VehicleController* v);

    void Register(PedalControls* p);
    void Unregister(PedalControls* p);
    void Register(ControlSettings* s);
    void Unregister(ControlSettings* s);
    PedalControls* Pedals() const;
    ControlSettings* Settings() const;

    // All controls merged: the strongest pedal wins, steering adds up to full lock.
    DriverInput Read() const;

  private:
    Ref<VehicleController> driven_;
    Ref<PedalControls> pedals_;
    Ref<ControlSettings> settings_;
};

}  // namespace eng
