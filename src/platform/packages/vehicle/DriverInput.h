#pragma once

namespace eng {

// What the driver asks of the vehicle for one physics step, from whichever controls are in use.
struct DriverInput {
    float throttle = 0;         // 0..1, towards the gear's direction
    float brake = 0;            // 0..1
    float steer = 0;            // -1..1 of the steering lock; positive turns right
    bool steerByAngle = false;  // steerAngle instead of steer (on-screen wheel, tilt)
    float steerAngle = 0;       // degrees, straight to the road wheels
    bool handBrake = false;
    bool reverseGear = false;    // the on-screen gear is in reverse: throttle backs up
    bool brakeReverses = false;  // braking at standstill backs up (keyboard, game controller)
};

}  // namespace eng
