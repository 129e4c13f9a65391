/*
 * Builds a Bullet capsule along one local axis and computes its volume, both from the dimensions
 * Scaled derives, so shape and mass weighting agree.
 */
#include "platform/physics/CapsuleCollider.h"
#include "platform/core/Reflection.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace eng {

void CapsuleCollider::Describe(Schema<CapsuleCollider>& s) {
    // By hand: the stored keys are the private members' names without their underscore.
    s.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::fabs(r);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::fabs(h);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

// Bullet wants the length between the cap centres, not the total height. The larger of the two
// cross scales sets the radius: radius 0.5, height 2, direction Y and scale (1, 3, 2) give radius
// 1 and cylinder 2 * 3 - 2 = 4. A height below twice the radius gives cylinder 0, a sphere.
void CapsuleCollider::Scaled(const Vector3& scale, float& radius, float& cylinder) const {
    const int axis = std::clamp(direction_, 0, 2);
    Vector3 s = glm::abs(scale);
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    radius = std::max(1e-4f, radius_ * across);
    cylinder = std::max(0.f, height_ * s[axis] - 2.f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale, bool) const {
    float r, cyl;
    Scaled(scale, r, cyl);
    switch (std::clamp(direction_, 0, 2)) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cyl);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cyl);
        // Bullet's plain capsule lies along Y.
        default:
            return std::make_unique<btCapsuleShape>(r, cyl);
    }
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float r, cyl;
    Scaled(scale, r, cyl);
    // The cylinder plus two half-sphere caps, which make one full sphere.
    return math::kPi * r * r * cyl + 4.f / 3.f * math::kPi * r * r * r;
}

SR_REGISTER_COMPONENT(CapsuleCollider)

}  // namespace eng
