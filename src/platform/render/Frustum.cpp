/*
 * Cuts the six clip planes out of a matrix and tests spheres against them.
 */
#include "platform/render/Frustum.h"

namespace eng {

Frustum::Frustum(const Matrix4& m) {
    // GLM indexes the column first, so this gathers a row.
    Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (auto& p : planes_) {
        float len = glm::length(Vector3(p));
        if (len > 0) p /= len;
    }
}

bool Frustum::IntersectsSphere(const Vector3& c, float r) const {
    // Near a corner a sphere outside may still pass, which only costs a needless draw.
    for (const auto& p : planes_)
        if (glm::dot(Vector3(p), c) + p.w < -r) return false;
    return true;
}

}  // namespace eng
