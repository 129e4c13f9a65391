#pragma once
// A simulated body. Colliders on its object and on children (down to the next Rigidbody) make
// up its shape. Dynamic bodies move under gravity, forces and contacts, and their transform
// follows the simulation after each step; kinematic bodies move only where their transform or
// MovePosition puts them, and push dynamic bodies on the way. isKinematic can switch at any time:
// switching on stops the body dead.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace eng {

struct BodyState;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Frozen axes, world space; combine with |.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
    kFreezeAll = 126,
};

class Rigidbody : public Component {
  public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);  // designer state only
    ~Rigidbody() override;
    static void Describe(Schema<Rigidbody>& s);

    float Mass() const { return mass_; }
    void SetMass(float kg);
    float Drag() const { return drag_; }
    void SetDrag(float perSecond);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool on);
    int Constraints() const { return constraints_; }
    void SetConstraints(int frozenAxes);
    float SleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float energy);

    // Centre of mass in the object's local space. Automatic by default (the volume-weighted
    // centre of the colliders); setting it makes it manual until ResetCenterOfMass.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    Vector3 Velocity() const;  // m/s, world
    void SetVelocity(const Vector3& v);
    Vector3 AngularVelocity() const;  // rad/s, world
    void SetAngularVelocity(const Vector3& w);
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Forces act over the next step; impulses and velocity changes at once.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);

    // A kinematic body travels there during the next step (and pushes what is in the way);
    // a dynamic one is placed there.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    bool InWorld() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class WheelSet;
    void Changed();           // mass properties or kind changed: rebuild before the next step
    bool EnsureBody() const;  // the world has made the Bullet body (flushes pending additions)

    float mass_ = 1.f;           // kg, > 0
    float drag_ = 0.f;           // 1/s, >= 0: velocity decays as exp(-drag * t)
    float angularDrag_ = 0.05f;  // 1/s, >= 0
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool automaticCenterOfMass_ = true;
    Vector3 centerOfMass_{0, 0, 0};  // m, local; used when automaticCenterOfMass is false
    int constraints_ = kFreezeNone;  // RigidbodyConstraints bits
    float sleepThreshold_ =
        0.005f;  // mass-normalised kinetic energy (m^2/s^2) below which it may sleep; 0 never
    bool continuousCollision_ = false;  // sweeps fast small bodies so they do not tunnel

    // Velocities set before the body exists are applied when it enters the world.
    Vector3 velocity_{0};
    Vector3 angularVelocity_{0};

    std::unique_ptr<BodyState> state_;
};

}  // namespace eng
