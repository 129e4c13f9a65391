#pragma once
// Vectors, quaternions and colours. The world is Y up, Z forward, X right (left-handed, as the
// scene data was authored); Euler angles are degrees applied Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
    Vector4 ToVec4() const { return {r, g, b, a}; }
};

namespace math {
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};
inline const Vector3 kRight{1, 0, 0};

Quaternion Euler(const Vector3& degrees);  // Z, then X, then Y
Vector3 ToEuler(const Quaternion& q);      // each angle in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (+Z) looks along dir with its up as close to up as possible.
Quaternion LookRotation(const Vector3& dir, const Vector3& up = kUp);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees between two rotations
float DeltaAngle(float from, float to);                 // shortest signed difference in degrees
float Repeat(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Color Lerp(const Color& a, const Color& b, float t);
}  // namespace math

}  // namespace eng
