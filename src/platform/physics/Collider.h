#pragma once
// The base of every collision shape on a scene object. A collider under a Rigidbody (on the
// body's own object or a child) is part of that body; one without a body is static and never
// moves unless its transform does. A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and
// pushes nothing. Colliders join the scene's PhysicsWorld while active and enabled.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

class btCollisionShape;

namespace eng {

class Rigidbody;
class PhysicsWorld;
struct ColliderState;

class Collider : public Component {
  public:
    Collider();
    Collider(const Collider& other);  // designer state only
    ~Collider() override;
    static void Describe(Schema<Collider>& s);

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& c);
    float Friction() const { return friction_; }
    void SetFriction(float f);
    float Bounciness() const { return bounciness_; }
    void SetBounciness(float b);

    // The body this collider moves with, or null when it is static (or not in a world).
    Rigidbody* attachedRigidbody() const;
    bool InWorld() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    friend class PhysicsWorld;
    // The shape in the collider's own space (centre not applied), sized by the object's scale;
    // dynamicBody says whether it will move with a dynamic body. Null when the collider has
    // nothing to collide with (an empty mesh).
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool dynamicBody) const = 0;
    // Where the shape's own origin sits relative to the collider's centre (a height field's
    // origin is the middle of its bounds).
    virtual Vector3 ShapeOffset(const Vector3& /*scale*/) const { return Vector3(0); }
    // Volume in cubic metres at this scale, weighting the automatic centre of mass.
    virtual float Volume(const Vector3& scale) const = 0;
    // A wheel is a suspension ray, not a shape: the world treats it apart.
    virtual bool IsWheel() const { return false; }
    // Call after a change of size: the world rebuilds the shape before its next step.
    void ShapeChanged();

  private:
    bool isTrigger_ = false;   // true: reports overlaps instead of colliding
    Vector3 center_{0, 0, 0};  // m, shape centre in the object's local space
    float friction_ = 0.6f;    // 0..1; two surfaces use the geometric mean of theirs
    float bounciness_ = 0.f;   // 0..1; two surfaces use the geometric mean of theirs

    std::unique_ptr<ColliderState> state_;  // while in a world
};

}  // namespace eng
