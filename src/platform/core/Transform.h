#pragma once
// Position, rotation and scale of a scene object in its parent's space, with world values
// derived on demand and kept until this transform or one of its parents changes. Owned by its
// GameObject; handles to it live as long as the object.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace eng {

class GameObject;

enum class Space { Self, World };

class Transform : public Object {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Hierarchy
    Transform* Parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* Root();
    bool IsChildOf(const Transform& other) const;  // true for itself too
    // Child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    // Local values
    const Vector3& LocalPosition() const { return localPosition_; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        Changed();
    }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Changed();
    }
    Vector3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vector3& deg) { SetLocalRotation(math::Euler(deg)); }

    // When this transform's own values or its parent last changed, on one clock that only goes
    // up. A pose relative to an ancestor is unchanged while every stamp between the two is older
    // than a reading of ChangeClock(): no pose needs recomputing to tell.
    uint64_t ChangeStamp() const { return stamp_; }
    static uint64_t ChangeClock() { return clock_; }
    // True when this transform or one below `ancestor` on its way up changed after `clock`.
    bool ChangedBelow(const Transform& ancestor, uint64_t clock) const;
    // Set by any change to this transform or to one of its parents; cleared by whoever watches
    // it (the physics world, for its colliders). Clearing brings the world values up to date,
    // so that the next change anywhere above reaches this transform again.
    bool HasChanged() const { return changed_; }
    void ClearChanged() const {
        World();
        changed_ = false;
    }
    // How often world values were worked out anew, by every transform (for tests and benchmarks).
    static uint64_t WorldRefreshes() { return refreshes_; }

    // World values
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    Vector3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& deg) { SetRotation(math::Euler(deg)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    const Matrix4& LocalToWorld() const { return World().matrix; }
    const Matrix4& WorldToLocal() const;  // worked out once per change, on first use
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

    Vector3 Forward() const { return Rotation() * math::kForward; }
    Vector3 Right() const { return Rotation() * math::kRight; }
    Vector3 Up() const { return Rotation() * math::kUp; }

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    // Turns so that forward points at the target, up towards worldUp.
    void LookAt(const Vector3& target, const Vector3& worldUp = math::kUp);
    void LookAt(const Transform& target, const Vector3& worldUp = math::kUp) {
        LookAt(target.Position(), worldUp);
    }

  private:
    friend class GameObject;
    friend class Engine;
    void DetachChild(Transform* c);
    // Stamps the change and marks the world values of this transform and its subtree stale.
    void Changed();
    void MarkStale() const;
    struct WorldValues {
        Matrix4 matrix{1};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
    };
    const WorldValues& World() const;

    inline static uint64_t clock_ = 0;
    inline static uint64_t refreshes_ = 0;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    // A stale transform's whole subtree is stale too: world values are only ever brought up to
    // date parent first, so marking can stop at a transform that is already stale.
    mutable WorldValues world_;
    mutable Matrix4 inverse_{1};
    mutable bool stale_ = true;
    mutable bool inverseKnown_ = false;
    mutable bool changed_ = true;
    uint64_t stamp_ = ++clock_;
};

}  // namespace eng
