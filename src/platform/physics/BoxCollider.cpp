#include "platform/physics/BoxCollider.h"
#include "platform/core/Reflection.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/physics/BulletMath.h"

namespace eng {

void BoxCollider::Describe(Schema<BoxCollider>& s) {
    // By hand: the stored keys are the private members' names without their underscore.
    s.Base<Collider>().Field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, bool) const {
    Vector3 half = glm::max(glm::abs(size_ * scale) * 0.5f, Vector3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(bt::ToBt(half));
    // Bullet keeps the outer size and rounds the corners by the margin; thin boxes need a thin one.
    shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

float BoxCollider::Volume(const Vector3& scale) const {
    Vector3 s = glm::abs(size_ * scale);
    return s.x * s.y * s.z;
}

SR_REGISTER_COMPONENT(BoxCollider)

}  // namespace eng
