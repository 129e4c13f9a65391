#pragma once
// The wheels of one rigid body, solved together as a Bullet action. Bullet runs its actions
// after it has moved the bodies, which would let gravity slide a braked truck down a slope for
// a step before the tyres answer; so the world runs wheel sets from its pre-tick callback
// instead, where they see the step's forces (gravity included) and hold the body exactly.
#include <vector>

#include <BulletDynamics/Dynamics/btActionInterface.h>
#include <LinearMath/btVector3.h>

#include "platform/core/Math.h"

class btRigidBody;
class btCollisionWorld;
class btCollisionObject;
class btTransform;

namespace eng {

class PhysicsWorld;
class Rigidbody;
class WheelCollider;

class WheelSet : public btActionInterface {
  public:
    WheelSet(PhysicsWorld& world, Rigidbody& body) : world_(world), body_(body) {}
    void updateAction(btCollisionWorld* collisionWorld, btScalar dt) override;
    void debugDraw(btIDebugDraw*) override {}

    void Add(WheelCollider& w);
    void Remove(WheelCollider& w);
    bool Empty() const { return wheels_.empty(); }
    const std::vector<WheelCollider*>& Wheels() const { return wheels_; }

    // Friction iterations per step; more converge closer on bodies with many wheels.
    static constexpr int kIterations = 8;

  private:
    // One wheel's cast and tyre rows for this step.
    struct Contact {
        bool grounded = false;
        btVector3 mount, up, forward, right;  // world, forward and right already steered
        btVector3 point, normal;              // ground contact
        const btCollisionObject* ground = nullptr;
        btRigidBody* groundBody = nullptr;  // a moving body under the wheel
        bool groundDynamic = false;         // ...that the wheel pushes
        int groundChild = -1;
        float compression = 0, springLength = 0;
        float load = 0;                  // N, normal load
        float suspensionForce = 0;       // N
        btVector3 f, s, at;              // tyre directions and where the tyre forces act
        float kf = 0, ks = 0;            // inverse effective masses along f and s
        float limitF = 0, limitS = 0;    // most tyre impulse this step, N*s
        float drive = 0, brake = 0;      // motor impulse and brake capacity, N*s at the rim
        float lambdaF = 0, lambdaS = 0;  // tyre impulses so far
        float wantF = 0;                 // what the tyre wanted along itself, before its grip
        bool saturated = false;          // the tyre reached its grip
    };
    void Cast(WheelCollider& w, const btTransform& frame, Contact& c, btCollisionWorld& world);
    void Suspension(btRigidBody& chassis, WheelCollider& w, Contact& c, float dt, const btVector3& dv,
                    const btVector3& dw);
    void SolveFriction(btRigidBody& chassis, float dt);
    void Spin(WheelCollider& w, const Contact& c, const btRigidBody& chassis, float dt, bool simulated);

    PhysicsWorld& world_;
    Rigidbody& body_;
    btVector3 GroundVelocity(const Contact& c, const btVector3& at) const;
    void Push(btRigidBody& chassis, Contact& c, const btVector3& impulse, const btVector3& at);

    std::vector<WheelCollider*> wheels_;
    std::vector<Contact> contacts_;
};

}  // namespace eng
