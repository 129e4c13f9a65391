/*
 * Gives physics a sphere whose shape and volume both use radius_ times the largest axis of the
 * scale, so uneven scaling still leaves it round.
 */
#include "platform/physics/SphereCollider.h"
#include "platform/core/Reflection.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace eng {

void SphereCollider::Describe(Schema<SphereCollider>& s) {
    // By hand: the stored keys are the private members' names without their underscore.
    s.Base<Collider>().Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float r) {
    radius_ = r < 0 ? -r : r;
    ShapeChanged();
}

static float LargestAxis(const Vector3& s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale, bool) const {
    // A radius of 0.5 at scale (1, -3, 2) gives 1.5; the floor keeps a zero scale from making an
    // empty sphere.
    return std::make_unique<btSphereShape>(std::max(1e-4f, radius_ * LargestAxis(scale)));
}

float SphereCollider::Volume(const Vector3& scale) const {
    float r = radius_ * LargestAxis(scale);
    return 4.f / 3.f * math::kPi * r * r * r;
}

SR_REGISTER_COMPONENT(SphereCollider)

}  // namespace eng
