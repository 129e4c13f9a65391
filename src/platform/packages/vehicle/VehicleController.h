#pragma once
// Drives a vehicle: the Rigidbody on this object and the WheelColliders below it. Each physics
// step it reads the driver's controls (when this is the driven vehicle, see DrivingInput) and
// turns them into motor torque, brakes and steering, with anti-roll bars and downforce on top.
//
// Reverse: the keyboard's and game controller's brake backs the vehicle up once it has stopped;
// the on-screen throttle drives the way the on-screen gear (PedalControls::pedalDirection)
// points, and braking never reverses it. With no pedal pressed below autoHoldSpeed the brakes
// hold, so a parked vehicle stays where it is on a slope.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/packages/vehicle/DriverInput.h"
#include "platform/packages/vehicle/VehiclePreset.h"
#include "platform/packages/vehicle/VehicleWheel.h"

namespace eng {

class Rigidbody;

enum class DriveType { Front, Rear, All };

class VehicleController : public Behaviour {
  public:
    static void Describe(Schema<VehicleController>& s);

    // ---- Designer fields ----
    VehiclePreset preset = VehiclePreset::Custom;  // not Custom: sets the handling and wheels at start-up
    std::vector<VehicleWheel> wheels;              // empty: every WheelCollider below; the front axle steers
    DriveType drive = DriveType::Rear;             // which found wheels drive (when wheels is empty)
    float maxMotorTorque = 6000;                   // N*m over all driven wheels at full throttle
    std::vector<Vector2> torqueCurve;       // (share of top speed, share of torque); empty: see TorqueShare
    float maxSpeed = 80;                    // km/h forward, > 0
    float maxReverseSpeed = 15;             // km/h, > 0
    float brakeTorque = 10000;              // N*m per wheel at full brake
    float handBrakeTorque = 15000;          // N*m per hand-brake wheel
    float engineBrakeTorque = 300;          // N*m per driven wheel while coasting
    float maxSteerAngle = 32;               // degrees at standstill, 0..60
    float highSpeedSteerAngle = 2;          // degrees, the least lock at any speed, 0..maxSteerAngle
    float steerLateralAcceleration = 3.5f;  // m/s^2 a full-lock turn may pull at speed; 0: even fall-off
    float steerSpeed = 45;                  // degrees per second the road wheels turn, at most
    float steerRampTime = 0.6f;             // s, the least time from straight to full lock, 0..2
    float steerReturnRate = 2.5f;           // how much faster the wheels come back to straight, >= 1
    Vector3 centerOfMassOffset{0, 0, 0};    // m, added to the body's centre of mass; lower is steadier
    float antiRoll = 0;                     // N per m of compression difference across an axle
    float downforce = 0;                    // N per (m/s)^2, pressing the body down
    float autoHoldSpeed = 2;                // km/h: slower with no pedal pressed, the brakes hold
    bool tractionControl = true;            // eases a driven wheel's torque while it spins
    Vector3 cabViewOffset{-0.5f, 2.2f, 1.5f};  // m, local: the driver's eye, for the cab camera

    // ---- Operations ----
    // Stands the vehicle on its wheels: rotation (0, heading, 0), 1 m higher, at rest.
    void ResetUpright();
    // The package's controls drive this vehicle from now on (the driving camera follows it).
    void TakeControl();
    // Fills the handling fields, and the wheels' springs and grip, for this body's mass.
    void ApplyPreset(VehiclePreset p);
    // Drive with this input at the next physics step instead of the controls (an autopilot).
    void DriveBy(const DriverInput& input);

    // ---- Readings ----
    float SpeedKmh() const;                      // ground speed, km/h
    float ForwardSpeed() const;                  // m/s along the vehicle's forward, negative backing up
    float Motor() const { return motor_; }       // -1..1, the last motor command
    float Braking() const { return braking_; }   // 0..1
    float SteerAngle() const { return steer_; }  // degrees at the steering wheels
    bool IsDriven() const;
    Rigidbody* Body() const { return body_.Get(); }

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void FindWheels();
    void FindAxles();
    // Share of maxMotorTorque at a share of top speed: the curve, or full to 80 % and none at 100 %.
    float TorqueShare(float speedShare) const;
    void AntiRoll();

    Ref<Rigidbody> body_;
    float SteerLock(float speed) const;
    // Degrees per second towards target at this lock: slower as the lock shrinks with speed, so
    // a key held for a moment gives part of the lock, and quicker back to straight.
    float SteerRate(float lock, float target) const;

    std::vector<std::pair<int, int>> axles_;  // left and right wheel indices
    float wheelbase_ = 2.5f;                  // m between the steering and the fixed axles
    std::vector<float> traction_;             // per wheel, 0..1
    float steer_ = 0, motor_ = 0, braking_ = 0;
    DriverInput override_;
    bool overridePending_ = false;
};

}  // namespace eng
