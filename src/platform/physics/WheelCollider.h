#pragma once
// The engine's own wheel: a ray (or sphere) cast along the suspension with a spring and damper,
// a spinning wheel with motor and brake torque, and tyre friction along and across the tyre.
// It must sit on the object of a Rigidbody or below one; its suspension runs along the body's
// up and it rolls along the body's forward (steered by steerAngle), whatever its own object's
// rotation, so that object may spin with the wheel's mesh. The body's wheels are solved together
// at the start of each physics step. See docs/physics.md for the model.
#include "platform/physics/Collider.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

namespace eng {

class WheelSet;

class WheelCollider : public Collider {
  public:
    WheelCollider();
    WheelCollider(const WheelCollider& other);
    static void Describe(Schema<WheelCollider>& s);

    // ---- Designer fields, read at every step ----
    float radius = 0.5f;              // m, > 0
    float mass = 20.f;                // kg, > 0: spin inertia mass * radius^2 / 2
    float wheelDampingRate = 0.25f;   // N*m*s: slows a wheel spinning in the air
    float suspensionDistance = 0.3f;  // m, >= 0: travel from fully compressed to fully extended
    float forceAppPointDistance =
        0.f;  // m above the base of the resting wheel where tyre forces act; higher rolls less
    float rollingResistance = 0.01f;  // fraction of the load that resists rolling, 0..0.1
    bool sphereCast = false;          // cast the wheel's sphere instead of a ray (rides over kerbs)
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction{.extremumSlip = 0.4f,
                                       .extremumValue = 1.f,
                                       .asymptoteSlip = 0.8f,
                                       .asymptoteValue = 0.5f,
                                       .stiffness = 1.f};
    WheelFrictionCurve sidewaysFriction{.extremumSlip = 0.2f,
                                        .extremumValue = 1.f,
                                        .asymptoteSlip = 0.5f,
                                        .asymptoteValue = 0.75f,
                                        .stiffness = 1.f};

    // ---- Driving inputs ----
    float motorTorque = 0.f;  // N*m, signed: positive drives forward
    float brakeTorque = 0.f;  // N*m, >= 0
    float steerAngle = 0.f;   // degrees about the wheel's up axis; positive turns right

    // ---- Readings from the last step ----
    float Rpm() const;                                // revolutions per minute, from the wheel's own spin
    float AngularVelocity() const { return omega_; }  // rad/s
    bool IsGrounded() const { return grounded_; }
    bool GetGroundHit(WheelHit& hit) const;             // false (hit untouched) in the air
    float SprungMass() const { return sprungMass_; }    // kg of the body this wheel carries
    float Compression() const { return compression_; }  // m from full extension
    // Pose of the wheel's centre and its rotation (steer and spin), for the wheel mesh.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    void OnEnable() override;

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3&, bool) const override;
    float Volume(const Vector3&) const override { return 0.f; }
    bool IsWheel() const override { return true; }

  private:
    friend class WheelSet;
    friend class PhysicsWorld;
    void ResetState();

    float omega_ = 0;         // rad/s
    float spinAngle_ = 0;     // degrees, for the pose
    float slipSpeed_ = 0;     // m/s, rim speed minus ground speed while the tyre slips
    float compression_ = 0;   // m
    float springLength_ = 0;  // m from the mount to the wheel centre
    float sprungMass_ = 0;    // kg
    bool grounded_ = false;
    WheelHit hit_;
    float lambdaForward_ = 0, lambdaSide_ = 0;  // last tyre impulses, to start the next solve from
    float lastBrake_ = 0, lastSteer_ = 0;
    // Mount and orientation relative to the body's centre-of-mass frame.
    Vector3 mountLocal_{0};
    Quaternion basisLocal_{1, 0, 0, 0};
    bool poseKnown_ = false;
};

}  // namespace eng
