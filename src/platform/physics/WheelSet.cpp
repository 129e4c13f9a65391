#include "platform/physics/WheelSet.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ExactRay.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryCallbacks.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace eng {

using bt::FromBt;
using bt::ToBt;
using physics_detail::ClosestRay;
using physics_detail::ClosestSweep;

namespace {

// A body's wheels pass through the body itself, everything riding on it, and every trigger.
struct WheelFilter {
    const Rigidbody* self;
    const PhysicsWorld* world;
    int layer;
    bool Accepts(const btBroadphaseProxy* proxy) const {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* h = static_cast<const PhysicsHandle*>(o->getUserPointer());
        if (!h || h->trigger || h->body == self) return false;
        return world->LayersCollide(layer, h->layer);
    }
};

// Scales a pair of tyre impulses back onto the friction ellipse; true when it had to.
bool Ellipse(float& x, float& y, float lx, float ly) {
    bool clipped = false;
    if (lx <= 1e-9f) {
        clipped = clipped || std::fabs(x) > 1e-9f;
        x = 0;
    }
    if (ly <= 1e-9f) {
        clipped = clipped || std::fabs(y) > 1e-9f;
        y = 0;
    }
    const float nx = lx > 1e-9f ? x / lx : 0.f;
    const float ny = ly > 1e-9f ? y / ly : 0.f;
    const float r2 = nx * nx + ny * ny;
    if (r2 > 1.f) {
        const float k = 1.f / std::sqrt(r2);
        x *= k;
        y *= k;
        clipped = true;
    }
    return clipped;
}

}  // namespace

void WheelSet::Add(WheelCollider& w) {
    if (std::find(wheels_.begin(), wheels_.end(), &w) == wheels_.end()) wheels_.push_back(&w);
    w.ResetState();
}

void WheelSet::Remove(WheelCollider& w) {
    wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &w), wheels_.end());
}

btVector3 WheelSet::GroundVelocity(const Contact& c, const btVector3& at) const {
    if (!c.groundBody) return btVector3(0, 0, 0);
    return c.groundBody->getVelocityInLocalPoint(at - c.groundBody->getCenterOfMassPosition());
}

void WheelSet::Push(btRigidBody& chassis, Contact& c, const btVector3& impulse, const btVector3& at) {
    chassis.applyImpulse(impulse, at - chassis.getCenterOfMassPosition());
    if (c.groundDynamic) {
        c.groundBody->applyImpulse(-impulse, at - c.groundBody->getCenterOfMassPosition());
        c.groundBody->activate();
    }
}

void WheelSet::updateAction(btCollisionWorld* collisionWorld, btScalar dt) {
    BodyState* st = body_.state_.get();
    if (!st || !st->body || !st->inWorld || wheels_.empty() || !(dt > 0)) return;
    btRigidBody& ch = *st->body;
    const bool kinematic = body_.isKinematic_;
    if (!kinematic && !ch.isActive())
        for (WheelCollider* w : wheels_)
            if (w->motorTorque != 0 || w->brakeTorque < w->lastBrake_ - 1e-3f ||
                std::fabs(w->steerAngle - w->lastSteer_) > 1e-3f) {
                ch.activate();
                break;
            }

    contacts_.resize(wheels_.size());
    const btTransform frame = ch.getWorldTransform();
    for (size_t i = 0; i < wheels_.size(); ++i) {
        contacts_[i] = Contact{};
        if (wheels_[i]->poseKnown_) Cast(*wheels_[i], frame, contacts_[i], *collisionWorld);
    }

    const bool simulate = !kinematic && ch.isActive();
    btVector3 dv(0, 0, 0), dw(0, 0, 0);
    if (simulate) {
        // Bullet adds this step's forces (gravity included) to the velocity after this callback.
        // Solving against the velocity they will give lets the tyres cancel them now, so a
        // braked body on a slope does not move at all.
        dv = ch.getTotalForce() * (ch.getInvMass() * dt);
        dw = ch.getInvInertiaTensorWorld() * ch.getTotalTorque() * dt;
        ch.setLinearVelocity(ch.getLinearVelocity() + dv);
        ch.setAngularVelocity(ch.getAngularVelocity() + dw);
        for (size_t i = 0; i < wheels_.size(); ++i)
            if (contacts_[i].grounded) Suspension(ch, *wheels_[i], contacts_[i], dt, dv, dw);
        SolveFriction(ch, dt);
    }
    for (size_t i = 0; i < wheels_.size(); ++i) Spin(*wheels_[i], contacts_[i], ch, dt, simulate);
    if (simulate) {
        ch.setLinearVelocity(ch.getLinearVelocity() - dv);
        ch.setAngularVelocity(ch.getAngularVelocity() - dw);
    }
}

void WheelSet::Cast(WheelCollider& w, const btTransform& frame, Contact& c, btCollisionWorld& world) {
    const btMatrix3x3 basis(frame.getRotation() * ToBt(w.basisLocal_));
    c.mount = frame * ToBt(w.mountLocal_);
    c.up = basis.getColumn(1);
    const btQuaternion steer(c.up, w.steerAngle * math::kDeg2Rad);
    c.forward = quatRotate(steer, basis.getColumn(2));
    c.right = quatRotate(steer, basis.getColumn(0));
    const float radius = std::max(w.radius, 0.01f);
    const float travel = std::max(w.suspensionDistance, 0.f);
    c.springLength = travel;
    const WheelFilter filter{&body_, &world_, body_.state_->handle.layer};
    const btVector3 down = -c.up;

    float centre = -1;  // mount to wheel centre, when touching
    const btCollisionObject* ground = nullptr;
    if (w.sphereCast && travel > 0) {
        btSphereShape sphere(radius);
        btTransform a, b;
        a.setIdentity();
        b.setIdentity();
        a.setOrigin(c.mount);
        b.setOrigin(c.mount + down * travel);
        ClosestSweep<WheelFilter> cb(a.getOrigin(), b.getOrigin(), filter);
        world.convexSweepTest(&sphere, a, b, cb, 0.f);
        if (cb.hasHit() && cb.m_closestHitFraction > 0) {
            centre = cb.m_closestHitFraction * travel;
            c.point = cb.m_hitPointWorld;
            c.normal = cb.m_hitNormalWorld;
            ground = cb.m_hitCollisionObject;
            c.groundChild = cb.child;
        }
    }
    if (!ground) {
        // Also the sphere's fallback when it starts inside the ground.
        const btVector3 to = c.mount + down * (travel + radius);
        ClosestRay<WheelFilter> cb(c.mount, to, filter);
        ExactRay::Test(world, c.mount, to, cb);
        if (cb.hasHit()) {
            const float fraction = cb.m_closestHitFraction;
            c.normal = cb.m_hitNormalWorld;
            centre = fraction * (travel + radius) - radius;
            c.point = c.mount.lerp(to, fraction);
            ground = cb.m_collisionObject;
            c.groundChild = cb.child;
        }
    }
    if (!ground || c.normal.length2() < 1e-12f) return;
    c.normal.normalize();
    if (c.normal.dot(c.up) < 0.05f) return;  // a wall, not ground
    c.grounded = true;
    c.ground = ground;
    c.compression = travel - centre;  // more than the travel when the wheel is on its bump stop
    c.springLength = std::clamp(centre, 0.f, travel);
    if (const btRigidBody* gb = btRigidBody::upcast(ground); gb && !gb->isStaticObject()) {
        c.groundBody = const_cast<btRigidBody*>(gb);
        c.groundDynamic = !gb->isStaticOrKinematicObject();
    }
}

void WheelSet::Suspension(btRigidBody& ch, WheelCollider& w, Contact& c, float dt, const btVector3& dv,
                          const btVector3& dw) {
    const btVector3 rel = c.point - ch.getCenterOfMassPosition();
    const btVector3 v = ch.getVelocityInLocalPoint(rel) - GroundVelocity(c, c.point);
    const float xdot = -v.dot(c.up);  // compression speed, with this step's forces
    // The damper answers the motion the body has, not what this step's forces are about to add;
    // otherwise it would carry part of the weight and the body would sit high.
    const float xdotNow = xdot + (dv + dw.cross(rel)).dot(c.up);
    float k = ch.computeImpulseDenominator(c.point, c.up);
    if (c.groundDynamic) k += c.groundBody->computeImpulseDenominator(c.point, c.up);
    if (!(k > 1e-12f)) return;
    const float travel = std::max(w.suspensionDistance, 0.f);
    const JointSpring& sp = w.suspensionSpring;
    const float target = std::clamp(sp.targetPosition, 0.f, 1.f) * travel;
    float j = std::max(sp.spring, 0.f) * (std::min(c.compression, travel) - target) * dt;
    // The damper never does more than stop the compression (light bodies, stiff dampers).
    const float most = std::fabs(xdotNow) / k;
    j += std::clamp(std::max(sp.damper, 0.f) * xdotNow * dt, -most, most);
    j = std::max(0.f, j);
    if (c.compression > travel) {
        // On the bump stop: no further in, and ease back out of it.
        const float bias = 0.2f * (c.compression - travel) / dt;
        const float after = xdot - j * k;
        if (after > -bias) j += (after + bias) / k;
    }
    Push(ch, c, c.up * j, c.point);
    c.suspensionForce = j / dt;
    c.load = c.suspensionForce * std::max(0.f, c.up.dot(c.normal));
}

void WheelSet::SolveFriction(btRigidBody& ch, float dt) {
    const btVector3 com = ch.getCenterOfMassPosition();
    for (size_t i = 0; i < contacts_.size(); ++i) {
        Contact& c = contacts_[i];
        if (!c.grounded) continue;
        WheelCollider& w = *wheels_[i];
        const btVector3& n = c.normal;
        c.f = c.forward - n * c.forward.dot(n);
        if (c.f.length2() < 1e-8f) c.f = n.cross(c.right);
        c.f.normalize();
        c.s = n.cross(c.f);
        // Tyre forces act at a point fixed to the body: forceAppPointDistance above the base of the
        // wheel at rest. At the moving contact point their lever would change with every bump
        // and keep a parked body rocking.
        const float travel = std::max(w.suspensionDistance, 0.f);
        const float rest = travel * (1.f - std::clamp(w.suspensionSpring.targetPosition, 0.f, 1.f));
        c.at = c.mount - c.up * (rest + std::max(w.radius, 0.01f) - w.forceAppPointDistance);
        c.kf = ch.computeImpulseDenominator(c.at, c.f);
        c.ks = ch.computeImpulseDenominator(c.at, c.s);
        if (c.groundDynamic) {
            c.kf += c.groundBody->computeImpulseDenominator(c.at, c.f);
            c.ks += c.groundBody->computeImpulseDenominator(c.at, c.s);
        }
        const float radius = std::max(w.radius, 0.01f);
        c.limitF = w.forwardFriction.Limit(w.hit_.forwardSlip) * c.load * dt;
        c.limitS = w.sidewaysFriction.Limit(w.hit_.sidewaysSlip) * c.load * dt;
        c.drive = w.motorTorque / radius * dt;
        c.brake =
            (std::max(w.brakeTorque, 0.f) / radius + std::clamp(w.rollingResistance, 0.f, 1.f) * c.load) * dt;
        // Start from the last step's answer: a parked truck's tyres already know what holds it.
        float f0 = w.grounded_ ? w.lambdaForward_ : 0.f, s0 = w.grounded_ ? w.lambdaSide_ : 0.f;
        Ellipse(f0, s0, c.limitF, c.limitS);
        c.lambdaF = f0;
        c.lambdaS = s0;
        if (f0 != 0 || s0 != 0) Push(ch, c, c.f * f0 + c.s * s0, c.at);
    }
    for (int it = 0; it < kIterations; ++it)
        for (Contact& c : contacts_) {
            if (!c.grounded || !(c.kf > 1e-12f) || !(c.ks > 1e-12f)) continue;
            const btVector3 v = ch.getVelocityInLocalPoint(c.at - com) - GroundVelocity(c, c.at);
            // Along the tyre: the motor's push, and the brake (with rolling resistance) holding
            // the contact still as far as it can; across: hold the contact still.
            const float free = c.lambdaF - v.dot(c.f) / c.kf;
            float wantF = c.drive + std::clamp(free - c.drive, -c.brake, c.brake);
            float wantS = c.lambdaS - v.dot(c.s) / c.ks;
            c.wantF = wantF;
            c.saturated = Ellipse(wantF, wantS, c.limitF, c.limitS);
            Push(ch, c, c.f * (wantF - c.lambdaF) + c.s * (wantS - c.lambdaS), c.at);
            c.lambdaF = wantF;
            c.lambdaS = wantS;
        }
}

void WheelSet::Spin(WheelCollider& w, const Contact& c, const btRigidBody& ch, float dt, bool simulated) {
    const float radius = std::max(w.radius, 0.01f);
    const float inertia = std::max(0.5f * std::max(w.mass, 0.01f) * radius * radius, 1e-3f);
    const float travel = std::max(w.suspensionDistance, 0.f);
    w.springLength_ = c.springLength;
    w.compression_ = c.grounded ? std::clamp(c.compression, 0.f, travel) : 0.f;
    if (c.grounded) {
        btVector3 f = c.f, s = c.s, at = c.at;
        if (!simulated) {
            f = c.forward - c.normal * c.forward.dot(c.normal);
            if (f.length2() < 1e-8f) f = c.normal.cross(c.right);
            f.normalize();
            s = c.normal.cross(f);
            at = c.point;
        }
        const btVector3 v =
            ch.getVelocityInLocalPoint(at - ch.getCenterOfMassPosition()) - GroundVelocity(c, at);
        const float vf = v.dot(f), vs = v.dot(s);
        float slip = 0;
        if (simulated && c.saturated) {
            if (c.drive != 0 && (c.drive - c.lambdaF) * c.drive > 0)
                slip = std::clamp(w.slipSpeed_ + (c.drive - c.lambdaF) * radius * radius / inertia, -100.f,
                                  100.f);
            else if (w.brakeTorque > 0 && std::fabs(c.wantF) > std::fabs(c.lambdaF) + 1e-6f &&
                     c.wantF * vf < 0)
                slip = -vf;  // locked
        }
        w.slipSpeed_ = slip;
        w.omega_ = (vf + slip) / radius;
        const float speed = std::max({std::fabs(vf), std::fabs(vf + slip), 1.f});
        w.hit_.point = FromBt(c.point);
        w.hit_.normal = FromBt(c.normal);
        w.hit_.forwardDir = FromBt(f);
        w.hit_.sidewaysDir = FromBt(s);
        w.hit_.forwardSlip = slip / speed;
        w.hit_.sidewaysSlip = simulated ? std::atan2(vs, std::max(std::fabs(vf), 1.f)) : 0.f;
        w.hit_.collider = world_.ColliderOf(c.ground, c.groundChild);
        const bool asleep = !simulated && !body_.isKinematic_;
        if (!asleep) {
            // A sleeping body keeps what held it, to start from when it wakes.
            w.hit_.force = c.suspensionForce;
            w.lambdaForward_ = c.lambdaF;
            w.lambdaSide_ = c.lambdaS;
            const float g = glm::length(world_.Gravity());
            w.sprungMass_ = g > 0 ? c.suspensionForce / g : 0.f;
        }
    } else {
        // In the air the wheel spins on its own: motor, brake and bearing drag.
        w.omega_ += w.motorTorque * dt / inertia;
        const float stop = std::max(w.brakeTorque, 0.f) * dt / inertia;
        w.omega_ = std::fabs(w.omega_) <= stop ? 0.f : w.omega_ - std::copysign(stop, w.omega_);
        w.omega_ *= std::max(0.f, 1.f - std::max(w.wheelDampingRate, 0.f) * dt / inertia);
        w.slipSpeed_ = 0;
        w.lambdaForward_ = w.lambdaSide_ = 0;
        w.hit_ = WheelHit{};
        w.sprungMass_ = 0;
    }
    w.grounded_ = c.grounded;
    w.spinAngle_ = std::fmod(w.spinAngle_ + w.omega_ * dt * math::kRad2Deg, 360.f);
    if (w.spinAngle_ < 0) w.spinAngle_ += 360.f;
    w.lastBrake_ = w.brakeTorque;
    w.lastSteer_ = w.steerAngle;
}

}  // namespace eng
