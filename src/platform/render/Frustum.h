#pragma once
// The six planes of a view volume, for culling objects by their bounding spheres.
#include <array>

#include "platform/core/Math.h"

namespace eng {

class Frustum {
  public:
    // From a view-projection matrix with OpenGL clip space (-w..w on every axis).
    explicit Frustum(const Matrix4& viewProjection);
    bool IntersectsSphere(const Vector3& center, float radius) const;

  private:
    std::array<Vector4, 6> planes_;  // xyz inward normal, w offset
};

}  // namespace eng
