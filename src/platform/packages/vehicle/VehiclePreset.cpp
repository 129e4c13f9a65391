/*
 * Supplies the handling figures for each kind of vehicle. VehicleController::ApplyPreset fetches
 * one set through For and scales it by mass, wheel radius and wheel count, so accelerations,
 * frequencies and ratios are stored here instead of torques and spring rates. One set therefore
 * fits a light and a heavy body alike.
 */
#include "platform/packages/vehicle/VehiclePreset.h"

namespace eng {

// Trucks and buses may turn at 6 m/s^2 of full lock (some 45 km/h round a 40 m bend): enough to
// take a road's bends on the keys alone, well inside what their tyres hold.
// The tyres the truck and the bus share.
constexpr WheelFrictionCurve kHeavyForward{.extremumSlip = 0.2f,
                                           .extremumValue = 1.f,
                                           .asymptoteSlip = 0.8f,
                                           .asymptoteValue = 0.75f,
                                           .stiffness = 1.f};
// Compared with the forward curve, sideways grip peaks slightly lower (0.95 against 1) and at more
// slip (0.25 against 0.2), then falls to the same 0.75.
constexpr WheelFrictionCurve kHeavySideways{.extremumSlip = 0.25f,
                                            .extremumValue = 0.95f,
                                            .asymptoteSlip = 0.9f,
                                            .asymptoteValue = 0.75f,
                                            .stiffness = 1.f};

// The sets are function-local statics, built on the first call and kept until the program ends, so
// the returned reference stays valid. They are shared by all vehicles, hence const.
const HandlingPreset& HandlingPreset::For(VehiclePreset p) {
    // Speeds are in km/h, accelerations in m/s^2. At standstill 32 degrees in 0.7 s would be 45.7
    // degrees per second, so steerSpeed just caps it; as the lock shrinks the ramp takes over. The
    // 1.3 Hz spring sags about 0.147 m and needs some 0.29 m of travel before ApplyPreset stops
    // stiffening it.
    static const HandlingPreset truck{.maxSpeed = 80,
                                      .maxReverseSpeed = 15,
                                      .acceleration = 1.3f,
                                      .braking = 4.5f,
                                      .handBraking = 6.f,
                                      .engineBraking = 0.5f,
                                      .maxSteerAngle = 32,
                                      .highSpeedSteerAngle = 2,
                                      .steerLateralAcceleration = 6.f,
                                      .steerSpeed = 45,
                                      .steerRampTime = 0.7f,
                                      .springHz = 1.3f,
                                      .dampingRatio = 0.45f,
                                      .antiRollShare = 0.6f,
                                      .downforce = 0,
                                      .forceAppShare = 0.6f,
                                      .forward = kHeavyForward,
                                      .sideways = kHeavySideways};
    // Softer than the truck: 1.2 Hz sags about 0.173 m and wants some 0.35 m of travel, with more
    // damping and anti-roll to steady it. 35 degrees in 0.7 s is exactly the steerSpeed of 50.
    static const HandlingPreset bus{.maxSpeed = 90,
                                    .maxReverseSpeed = 15,
                                    .acceleration = 1.4f,
                                    .braking = 5.f,
                                    .handBraking = 6.f,
                                    .engineBraking = 0.5f,
                                    .maxSteerAngle = 35,
                                    .highSpeedSteerAngle = 2,
                                    .steerLateralAcceleration = 6.f,
                                    .steerSpeed = 50,
                                    .steerRampTime = 0.7f,
                                    .springHz = 1.2f,
                                    .dampingRatio = 0.5f,
                                    .antiRollShare = 0.7f,
                                    .downforce = 0,
                                    .forceAppShare = 0.6f,
                                    .forward = kHeavyForward,
                                    .sideways = kHeavySideways};
    // Here the ramp governs even at standstill: 35 degrees in 0.45 s is about 78 per second, well
    // under 120. It is the only set with downforce, about 2270 N at its top speed of 140 km/h
    // (38.9 m/s). At 1.6 Hz the sag is about 0.097 m, so 0.2 m of travel is enough.
    static const HandlingPreset car{.maxSpeed = 140,
                                    .maxReverseSpeed = 25,
                                    .acceleration = 3.5f,
                                    .braking = 8.f,
                                    .handBraking = 9.f,
                                    .engineBraking = 0.8f,
                                    .maxSteerAngle = 35,
                                    .highSpeedSteerAngle = 3,
                                    .steerLateralAcceleration = 8.f,
                                    .steerSpeed = 120,
                                    .steerRampTime = 0.45f,
                                    .springHz = 1.6f,
                                    .dampingRatio = 0.4f,
                                    .antiRollShare = 0.4f,
                                    .downforce = 1.5f,
                                    .forceAppShare = 0.3f,
                                    .forward = {.extremumSlip = 0.2f,
                                                .extremumValue = 1.1f,
                                                .asymptoteSlip = 0.8f,
                                                .asymptoteValue = 0.8f,
                                                .stiffness = 1.f},
                                    .sideways = {.extremumSlip = 0.2f,
                                                 .extremumValue = 1.05f,
                                                 .asymptoteSlip = 0.8f,
                                                 .asymptoteValue = 0.85f,
                                                 .stiffness = 1.f}};
    switch (p) {
        case VehiclePreset::Bus:
            return bus;
        case VehiclePreset::Car:
            return car;
        // Custom would end up here as well, but ApplyPreset returns before asking for it.
        default:
            return truck;
    }
}

}  // namespace eng
