#pragma once
// Handling presets, in terms of what the driver feels (accelerations, spring frequencies), so
// one preset suits any mass: VehicleController turns them into torques and spring rates for the
// body and wheels it has. Heavy vehicles pull and stop slowly, steer slowly and sit on soft,
// well-damped springs; cars are quick and firm.
#include "platform/physics/WheelFrictionCurve.h"

namespace eng {

enum class VehiclePreset { Custom, Truck, Bus, Car };

struct HandlingPreset {
    float maxSpeed;                  // km/h
    float maxReverseSpeed;           // km/h
    float acceleration;              // m/s^2 at full throttle from standstill
    float braking;                   // m/s^2 at full brake
    float handBraking;               // m/s^2 with the hand brake
    float engineBraking;             // m/s^2 when coasting
    float maxSteerAngle;             // degrees at standstill
    float highSpeedSteerAngle;       // degrees, the least lock
    float steerLateralAcceleration;  // m/s^2 a full-lock turn may pull at speed
    float steerSpeed;                // degrees per second at the road wheels, at most
    float steerRampTime;             // s, the least time from straight to full lock
    float springHz;                  // body bounce frequency on its springs
    float dampingRatio;              // of the springs, 1 = critical
    float antiRollShare;             // anti-roll stiffness as a share of one spring's rate
    float downforce;                 // N per (m/s)^2
    float forceAppShare;             // tyre force point above the ground, as a share of the wheel radius
    WheelFrictionCurve forward;
    WheelFrictionCurve sideways;

    static const HandlingPreset& For(VehiclePreset p);  // Custom answers Truck's values
};

}  // namespace eng
