#pragma once
// The driving package's settings: which on-screen steering is in use.
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class ControlSettings : public Behaviour {
  public:
    static void Describe(Schema<ControlSettings>& s);

    bool steeringWheelMode =
        false;                  // true: steer by the on-screen wheel's angle; false: left and right buttons
    bool tiltSteering = false;  // true: the device's tilt angle steers (degrees straight to the wheels)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
