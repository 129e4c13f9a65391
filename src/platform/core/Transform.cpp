/*
 * Keeps a tree of poses whose setters store local values only, while world values are worked out
 * lazily. A write goes through Changed(), which stamps this transform and marks its subtree stale;
 * the next world read goes through World(), which refreshes the parents first and caches the
 * result. World setters convert their argument into the parent's space and then use the local
 * setters. Relinking or reordering children also raises GameObject::hierarchyStamp_, apart from
 * the pose clock.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[index] : nullptr;
}

int Transform::SiblingIndex() const {
    if (!parent_) {
        const auto& roots = owner_->GetEngine().Roots();
        auto it = std::find(roots.begin(), roots.end(), owner_);
        return it == roots.end() ? 0 : int(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    // The bound is the size after removal, so the last place stays reachable: moving A to 2 in [A,
    // B, C] leaves [B, C], then gives [B, C, A].
    index = std::clamp(index, 0, int(v.size()));
    v.insert(v.begin() + index, this);
    ++GameObject::hierarchyStamp_;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Follows the first child that matches each name and does not backtrack to a later sibling of the
// same name. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

void Transform::DetachChild(Transform* c) {
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
    ++GameObject::hierarchyStamp_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read before the links change; afterwards it would be derived from
    // the new parent.
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    Transform* old = parent_;
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++GameObject::hierarchyStamp_;
    Changed();
    if (worldPositionStays) {
        SetPositionAndRotation(wp, wr);
        Vector3 ps = parent_ ? parent_->LossyScale() : Vector3(1);
        // Divides out the new parent's scale per axis: world 6 under a parent of 2 stores 3. An
        // axis where the parent is 0 stores the world value undivided.
        SetLocalScale(Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    owner_->GetEngine().OnReparented(*owner_, old);
}

// Only this transform gets a new stamp; descendants are just marked stale, which is why
// ChangedBelow() has to walk up the parents.
void Transform::Changed() {
    stamp_ = ++clock_;
    changed_ = true;
    MarkStale();
}

void Transform::MarkStale() const {
    if (stale_) return;
    stale_ = true;
    changed_ = true;
    for (const Transform* c : children_) c->MarkStale();
}

// The ancestor's own stamp is left out, since moving it carries both along. With a clock reading
// of 7, a stamp of 9 on the way gives true, while exactly 7 counts as already seen.
bool Transform::ChangedBelow(const Transform& ancestor, uint64_t clock) const {
    for (const Transform* t = this; t && t != &ancestor; t = t->parent_)
        if (t->stamp_ > clock) return true;
    return false;
}

const Transform::WorldValues& Transform::World() const {
    if (!stale_) return world_;
    ++refreshes_;
    // Rotation and scale in the columns, the position in the last one: the matrices are affine,
    // so parent times local needs neither the bottom row nor the full product.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    const Vector3 c0 = r[0] * localScale_.x, c1 = r[1] * localScale_.y, c2 = r[2] * localScale_.z;
    if (parent_) {
        // Refreshing the parent first keeps the rule that a stale transform has no up-to-date
        // descendant, which MarkStale() relies on to stop early.
        const WorldValues& p = parent_->World();
        const Matrix4& m = p.matrix;
        world_.matrix[0] = m[0] * c0.x + m[1] * c0.y + m[2] * c0.z;
        world_.matrix[1] = m[0] * c1.x + m[1] * c1.y + m[2] * c1.z;
        world_.matrix[2] = m[0] * c2.x + m[1] * c2.y + m[2] * c2.z;
        world_.matrix[3] = m[0] * localPosition_.x + m[1] * localPosition_.y + m[2] * localPosition_.z + m[3];
        world_.rotation = p.rotation * localRotation_;
        // Multiplied axis by axis without regard to rotation, so a turned child of an unevenly
        // scaled parent can differ from its matrix.
        world_.scale = p.scale * localScale_;
    } else {
        world_.matrix[0] = Vector4(c0, 0);
        world_.matrix[1] = Vector4(c1, 0);
        world_.matrix[2] = Vector4(c2, 0);
        world_.matrix[3] = Vector4(localPosition_, 1);
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    stale_ = false;
    inverseKnown_ = false;
    return world_;
}

const Matrix4& Transform::WorldToLocal() const {
    const Matrix4& m = World().matrix;
    if (!inverseKnown_) {
        inverse_ = glm::inverse(m);
        inverseKnown_ = true;
    }
    return inverse_;
}

// Without a parent, local and world are the same, so a root answers without refreshing its matrix.
Vector3 Transform::Position() const {
    return parent_ ? Vector3(World().matrix[3]) : localPosition_;
}

Quaternion Transform::Rotation() const {
    return parent_ ? World().rotation : localRotation_;
}

Vector3 Transform::LossyScale() const {
    return parent_ ? World().scale : localScale_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? Vector3(parent_->WorldToLocal() * Vector4(p, 1)) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left: 120 degrees
    // about Y under a parent turned 90 stores 30.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(LocalToWorld() * Vector4(p, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(WorldToLocal() * Vector4(p, 1));
}

void Transform::Translate(const Vector3& d, Space space) {
    // In Self space d is turned but not scaled, so its length stays in world units.
    if (space == Space::Self)
        SetPosition(Position() + Rotation() * d);
    else
        SetPosition(Position() + d);
}

void Transform::Rotate(const Vector3& e, Space space) {
    Quaternion q = math::Euler(e);
    // Multiplying on the right turns about the transform's own axes; on the left, about the
    // world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion q = math::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - Position();
    // Too short a distance gives no usable direction, so the rotation stays as it was.
    if (glm::length(d) < 1e-6f) return;
    SetRotation(math::LookRotation(d, worldUp));
}

}  // namespace eng
