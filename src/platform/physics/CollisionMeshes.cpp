/*
 * Generates triangle meshes for named shapes. Build clears the output lists, cleans up the size
 * and picks a generator: a box from its eight corners, a plane from four, and the round shapes by
 * passing a profile to Lathe, which spins it about Y. Triangles wind counter-clockwise seen from
 * outside, or from above for the plane, and new shapes must keep to that.
 */
#include "platform/physics/CollisionMeshes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace eng {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void Box(const Vector3& size, std::vector<Vector3>& v, std::vector<int>& t) {
    const Vector3 h = size * 0.5f;
    // The bits of i choose the signs of x, y and z: corner 5, binary 101, is (+x, -y, +z). The
    // index table below relies on this numbering.
    for (int i = 0; i < 8; ++i) v.emplace_back(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    const int f[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    t.assign(std::begin(f), std::end(f));
}

// A surface of revolution about Y: rings of (radius, y) stretched to the x and z radii, closed by
// fans over the first and last rings.
void Lathe(const std::vector<Vector2>& profile, float rx, float rz, std::vector<Vector3>& v,
           std::vector<int>& t) {
    const int segments = 16;
    const int rings = int(profile.size());
    for (const Vector2& p : profile)
        for (int s = 0; s < segments; ++s) {
            const float a = 2.f * math::kPi * float(s) / float(segments);
            v.emplace_back(p.x * rx * std::cos(a), p.y, p.x * rz * std::sin(a));
        }
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The modulo closes the seam by joining segment 15 to segment 0. Profiles must run
            // from bottom to top, or the faces turn inside out.
            const int a = r * segments + s, b = r * segments + (s + 1) % segments;
            const int c = a + segments, d = b + segments;
            t.insert(t.end(), {a, c, b, b, c, d});
        }
    const int last = (rings - 1) * segments;
    for (int s = 1; s + 1 < segments; ++s) {
        t.insert(t.end(), {0, s, s + 1});
        t.insert(t.end(), {last, last + s + 1, last + s});
    }
}

}  // namespace

// Lists the same names as Build, so a shape added to one must be added to the other.
bool CollisionMeshes::Known(std::string_view name) {
    const std::string n = Lower(name);
    return IsBox(n) || n == "sphere" || n == "capsule" || n == "cylinder" || n == "cone" || n == "plane";
}

bool CollisionMeshes::IsBox(std::string_view name) {
    const std::string n = Lower(name);
    return n == "cube" || n == "box";
}

bool CollisionMeshes::Build(std::string_view name, const Vector3& sizeIn, std::vector<Vector3>& v,
                            std::vector<int>& t) {
    v.clear();
    t.clear();
    const std::string n = Lower(name);
    // Negative sizes are mirrored and zero ones raised to 0.1 mm, so no shape collapses
    // completely.
    const Vector3 size = glm::max(glm::abs(sizeIn), Vector3(1e-4f));
    const float hy = 0.5f * size.y;
    if (IsBox(n)) {
        Box(size, v, t);
    } else if (n == "sphere") {
        std::vector<Vector2> profile;
        for (int i = 0; i <= 8; ++i) {
            const float a = -math::kPi / 2 + math::kPi * float(i) / 8.f;
            profile.emplace_back(std::cos(a), hy * std::sin(a));
        }
        Lathe(profile, 0.5f * size.x, 0.5f * size.z, v, t);
    } else if (n == "capsule") {
        // The depth size.z is ignored. A height below the diameter makes core 0, giving a sphere
        // as tall as the diameter.
        const float r = 0.5f * size.x, core = std::max(hy - r, 0.f);
        std::vector<Vector2> profile;
        for (int i = 0; i <= 8; ++i) {
            const float a = -math::kPi / 2 + math::kPi * float(i) / 8.f;
            const float y = r * std::sin(a) + (i < 4 ? -core : (i > 4 ? core : 0.f));
            // The equator is doubled to form the straight wall: for size.x 1 and size.y 2, r and
            // core are both 0.5, so rings of full radius lie at y -0.5 and 0.5, and the poles at
            // -1 and 1.
            if (i == 4 && core > 0) profile.emplace_back(1.f, -core);
            profile.emplace_back(std::cos(a), i == 4 && core > 0 ? core : y);
        }
        Lathe(profile, r, r, v, t);
    } else if (n == "cylinder") {
        // The zero-radius end points make the strips between rings form the flat caps.
        Lathe({{0.f, -hy}, {1.f, -hy}, {1.f, hy}, {0.f, hy}}, 0.5f * size.x, 0.5f * size.z, v, t);
    } else if (n == "cone") {
        Lathe({{0.f, -hy}, {1.f, -hy}, {0.f, hy}}, 0.5f * size.x, 0.5f * size.z, v, t);
    } else if (n == "plane") {
        const float x = 0.5f * size.x, z = 0.5f * size.z;
        v = {{-x, 0, -z}, {x, 0, -z}, {-x, 0, z}, {x, 0, z}};
        t = {0, 2, 1, 1, 2, 3};
    } else {
        return false;
    }
    return true;
}

}  // namespace eng
