/*
 * Fills vertex and index lists for shapes picked by a lower-cased name. Round shapes are written
 * as a profile of (radius, y) points that Lathe turns into rings, side quads and end caps; the box
 * and flat shapes come from fixed tables. Both lists are plain output with no shared state, so
 * calls may come in any order.
 */
#include "platform/physics/ProceduralMesh.h"

#include <cctype>
#include <cmath>
#include <string>

namespace eng {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative char values, which bytes above 127 can
    // be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void Box(std::vector<Vector3>& v, std::vector<int>& t) {
    // Bits 0, 1 and 2 of the index choose +x, +y and +z, so corner 5 is (0.5, -0.5, 0.5). The
    // table below relies on this numbering and winds its triangles counter-clockwise seen from
    // outside.
    for (int i = 0; i < 8; ++i)
        v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    const int f[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    t.assign(std::begin(f), std::end(f));
}

// A surface of revolution about Y: rings of (radius, y), closed by poles when the end radius is 0.
void Lathe(const std::vector<Vector2>& profile, int segments, std::vector<Vector3>& v, std::vector<int>& t) {
    // The profile must run from low y to high y, or sides and caps face inwards.
    const int rings = int(profile.size());
    for (const Vector2& p : profile)
        for (int s = 0; s < segments; ++s) {
            float a = 2.f * math::kPi * float(s) / float(segments);
            v.emplace_back(p.x * std::cos(a), p.y, p.x * std::sin(a));
        }
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // The modulo joins the last segment to the first: with 16 segments, s = 15 gives b the
            // ring's vertex 0.
            int a = r * segments + s, b = r * segments + (s + 1) % segments;
            int c = a + segments, d = b + segments;
            t.insert(t.end(), {a, c, b, b, c, d});
        }
    // Caps: fans over the first and last rings.
    for (int s = 1; s + 1 < segments; ++s) {
        t.insert(t.end(), {0, s, s + 1});
        int base = (rings - 1) * segments;
        t.insert(t.end(), {base, base + s + 1, base + s});
    }
}

}  // namespace

// Keep this list in step with the branches of Build.
bool ProceduralMesh::Known(std::string_view name) {
    std::string n = Lower(name);
    return n == "cube" || n == "box" || n == "sphere" || n == "capsule" || n == "cylinder" || n == "cone" ||
           n == "plane" || n == "quad";
}

bool ProceduralMesh::IsBox(std::string_view name) {
    const std::string n = Lower(name);
    return n == "cube" || n == "box";
}

bool ProceduralMesh::Build(std::string_view name, std::vector<Vector3>& v, std::vector<int>& t) {
    // Cleared before the name is checked, so an unknown name returns false with both lists empty.
    v.clear();
    t.clear();
    const std::string n = Lower(name);
    const int seg = 16;
    if (n == "cube" || n == "box") {
        Box(v, t);
    } else if (n == "sphere" || n == "capsule") {
        // Capsule: the sphere's two halves pulled 0.5 m apart.
        const float shift = n == "capsule" ? 0.5f : 0.f;
        const int lat = 8;
        std::vector<Vector2> profile;
        // The sphere gets 9 rings. The capsule repeats the equator at i = 4, once per half, for 10
        // rings, and its ends reach y = -1 and 1.
        for (int i = 0; i <= lat; ++i) {
            float a = -math::kPi / 2 + math::kPi * float(i) / float(lat);
            float y = 0.5f * std::sin(a);
            if (i <= lat / 2) profile.emplace_back(0.5f * std::cos(a), y - shift);
            if (i >= lat / 2 && (i > lat / 2 || shift > 0))
                profile.emplace_back(0.5f * std::cos(a), y + shift);
        }
        Lathe(profile, seg, v, t);
    } else if (n == "cylinder") {
        Lathe({{0.5f, -1.f}, {0.5f, 1.f}}, seg, v, t);
    } else if (n == "cone") {
        Lathe({{0.5f, -0.5f}, {0.001f, 0.5f}}, seg, v, t);
    } else if (n == "plane") {
        v = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
        t = {0, 2, 1, 1, 2, 3};
    } else if (n == "quad") {
        v = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
        t = {0, 2, 1, 1, 2, 3};
    } else {
        return false;
    }
    return true;
}

}  // namespace eng
