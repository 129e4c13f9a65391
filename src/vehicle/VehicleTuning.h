#pragma once
// One garage vehicle's own handling over its controller's preset: top speed, pull and steering.
// The preset (set up by the controller's own start, which comes first on the object) gives the
// springs and grip for the body's mass; this then sets what tells the vehicles apart, so each
// drives as its stat bars in the garage say. Must come after the VehicleController.
#include "platform/core/Engine.h"

class VehicleTuning : public eng::Behaviour {
  public:
    float topSpeed = 80;     // km/h
    float acceleration = 2;  // m/s^2 at full throttle from standstill
    float steerAngle = 32;   // degrees at standstill
    float steerSpeed = 45;   // degrees per second at the road wheels

    static void Describe(eng::Schema<VehicleTuning>& s);
    void Start() override;
};
