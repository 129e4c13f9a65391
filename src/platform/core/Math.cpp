/*
 * Builds rotations from Euler angles, an axis or a look direction, reads them back as angles, and
 * does the arithmetic for repeating, stepping and blending values. Angles are in degrees at the
 * interface and converted to radians just around the trigonometric calls. Euler and ToEuler are a
 * pair: the matrix elements ToEuler reads are right only for the product order Euler uses, so the
 * two must change together.
 */
#include "platform/core/Math.h"

#include <cmath>

namespace eng::math {

Quaternion Euler(const Vector3& d) {
    Quaternion qx = glm::angleAxis(d.x * kDeg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(d.y * kDeg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(d.z * kDeg2Rad, Vector3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

// fmod keeps the sign of its input, so -90 stays -90 and then becomes 270. Values within 0.0005 of
// a full turn become 0, so rounding noise such as -0.0001 does not read back as 359.9999.
static float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0) a += 360.f;
    if (a >= 359.9995f) a = 0;
    return a;
}

Vector3 ToEuler(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R = Ry * Rx * Rz, so R(1,2) = -sin(x).
    float m12 = m[2][1];
    float x, y, z;
    if (std::fabs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, Y and Z turn about the same axis and only their combination
        // can be recovered. Z is set to 0 and Y takes it all: Euler(90, 30, 10) reads back as (90,
        // 20, 0).
        x = m12 < 0 ? kPi / 2 : -kPi / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& dirIn, const Vector3& upIn) {
    float len = glm::length(dirIn);
    if (len < 1e-6f) return Quaternion(1, 0, 0, 0);
    Vector3 f = dirIn / len;
    Vector3 r = glm::cross(upIn, f);
    // When dir is parallel to up the cross product vanishes, so +Z stands in for up; if dir lies
    // along Z as well, right is simply +X.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vector3(1, 0, 0);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. Rounding can push the dot product
    // just past 1, where acos gives NaN.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    if (d > 1) d = 1;
    return 2.f * std::acos(d) * kRad2Deg;
}

float Repeat(float t, float length) {
    // floor rounds down, so negative input wraps too: Repeat(-30, 360) is 330.
    return t - std::floor(t / length) * length;
}

float DeltaAngle(float from, float to) {
    float d = Repeat(to - from, 360.f);
    // From 350 to 10 gives 20, and from 10 to 350 gives 340 - 360 = -20. Exactly half a turn stays
    // +180.
    if (d > 180.f) d -= 360.f;
    return d;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace eng::math
