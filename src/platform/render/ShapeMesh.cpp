#include "platform/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

class Builder {
  public:
    MeshData data;

    void BeginSubMesh() {
        SubMesh s;
        s.first = std::uint32_t(data.vertices.size());
        data.subMeshes.push_back(s);
    }
    // Adds a triangle facing away from `inside` (or along `outward` when given); degenerate
    // triangles (the poles of a sphere) are skipped.
    void Tri(Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc, const Vector3& outward) {
        Vector3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        if (len < 1e-9f) return;
        n /= len;
        if (glm::dot(n, outward) < 0) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        data.vertices.push_back({a, n, ua});
        data.vertices.push_back({b, n, ub});
        data.vertices.push_back({c, n, uc});
        data.subMeshes.back().count += 3;
    }
    // As Tri, with a normal of its own at each corner (a smooth surface); with `painted`, each
    // corner's paint goes along.
    void TriSmooth(Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc, Vector3 na,
                   Vector3 nb, Vector3 nc, const Vector3& outward, Vector2 pa = {}, Vector2 pb = {},
                   Vector2 pc = {}) {
        Vector3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-9f) return;
        if (glm::dot(n, outward) < 0) {
            std::swap(b, c);
            std::swap(ub, uc);
            std::swap(nb, nc);
            std::swap(pb, pc);
        }
        data.vertices.push_back({a, na, ua});
        data.vertices.push_back({b, nb, ub});
        data.vertices.push_back({c, nc, uc});
        if (painted) data.paint.insert(data.paint.end(), {pa, pb, pc});
        data.subMeshes.back().count += 3;
    }
    bool painted = false;
    void TriAway(const Vector3& a, const Vector3& b, const Vector3& c, Vector2 ua, Vector2 ub, Vector2 uc,
                 const Vector3& inside) {
        Tri(a, b, c, ua, ub, uc, (a + b + c) / 3.f - inside);
    }
    void Finish() {
        if (data.vertices.empty()) return;
        data.boundsMin = data.boundsMax = data.vertices[0].position;
        for (auto& v : data.vertices) {
            data.boundsMin = glm::min(data.boundsMin, v.position);
            data.boundsMax = glm::max(data.boundsMax, v.position);
        }
    }
};

void BuildBox(Builder& b, const Vector3& size) {
    b.BeginSubMesh();
    Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // v must not be parallel to n or the cross product below would be zero, so the top and
        // bottom faces use Z instead of Y.
        Vector3 v = std::fabs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        Vector3 u = glm::cross(n, v);
        // The products are per component. For size (2, 4, 6) the +X face gets c = (1, 0, 0), du =
        // (0, 0, 3) and dv = (0, 2, 0).
        Vector3 c = n * h, du = u * h, dv = v * h;
        Vector3 p00 = c - du - dv, p01 = c - du + dv, p11 = c + du + dv, p10 = c + du - dv;
        b.Tri(p00, p01, p11, {0, 0}, {0, 1}, {1, 1}, n);
        b.Tri(p00, p11, p10, {0, 0}, {1, 1}, {1, 0}, n);
    }
}

// Revolves a profile of (radius, height) points around Y. Profile segment i goes into
// sub-mesh subOf[i].
void Revolve(Builder& b, const std::vector<Vector2>& profile, const std::vector<int>& subOf, int subCount,
             const Vector3& size, int segments) {
    int n = std::clamp(segments, 3, 64);
    float rx = size.x * 0.5f, rz = size.z * 0.5f;
    auto point = [&](const Vector2& p, int i) {
        // The modulo makes the last column reuse angle 0 exactly, so the seam closes without a
        // crack. Profile x is a fraction of the half width, while y is already a final height.
        float t = 2 * math::kPi * float(i % n) / float(n);
        return Vector3(p.x * rx * std::cos(t), p.y, p.x * rz * std::sin(t));
    };
    // One pass per sub-mesh keeps its vertices contiguous even when its profile segments are
    // apart, as a cylinder's two caps are.
    for (int s = 0; s < subCount; ++s) {
        b.BeginSubMesh();
        for (size_t k = 0; k + 1 < profile.size(); ++k) {
            if (subOf[k] != s) continue;
            const Vector2 &p0 = profile[k], &p1 = profile[k + 1];
            // Faces point away from the axis at this profile segment's height.
            Vector3 inside(0, (p0.y + p1.y) * 0.5f, 0);
            // A segment lying on the axis sweeps out no surface.
            if (p0.x == 0 && p1.x == 0) continue;
            for (int i = 0; i < n; ++i) {
                Vector3 a = point(p0, i), bb = point(p0, i + 1), c = point(p1, i + 1), d = point(p1, i);
                float u0 = float(i) / float(n), u1 = float(i + 1) / float(n);
                // v advances by profile point, not by length: with a cylinder's four points the
                // side covers 1/3 to 2/3.
                float v0 = float(k) / float(profile.size() - 1),
                      v1 = float(k + 1) / float(profile.size() - 1);
                // Shapes are centred on y = 0, so the sign of a cap's height tells whether it
                // faces up or down.
                Vector3 flatCap(0, p0.y >= 0 ? 1.f : -1.f, 0);
                if (p0.y == p1.y) {
                    // A flat cap faces up or down; which one depends on the profile direction.
                    b.Tri(a, bb, c, {u0, v0}, {u1, v0}, {u1, v1}, flatCap);
                    b.Tri(a, c, d, {u0, v0}, {u1, v1}, {u0, v1}, flatCap);
                } else {
                    b.TriAway(a, bb, c, {u0, v0}, {u1, v0}, {u1, v1}, inside);
                    b.TriAway(a, c, d, {u0, v0}, {u1, v1}, {u0, v1}, inside);
                }
            }
        }
    }
}

void BuildHeightField(Builder& b, const Vector3& size, const std::vector<float>& heights, int res,
                      float skirt, const std::vector<float>& paint) {
    b.BeginSubMesh();
    b.data.smooth = true;
    if (res < 2 || res > 257) res = 2;
    // A ring of neighbours round the samples (a field cut from a bigger one) shapes the border's
    // normals, so neighbouring pieces shade as one surface; without usable samples it is flat.
    const bool apron = heights.size() == size_t(res + 2) * size_t(res + 2);
    const bool flat = !apron && heights.size() < size_t(res) * size_t(res);
    if (flat) res = 2;
    const int stride = apron ? res + 2 : res, shift = apron ? 1 : 0, lo = -shift, hi = res - 1 + shift;
    auto height = [&](int x, int z) {
        x = std::clamp(x, lo, hi) + shift;
        z = std::clamp(z, lo, hi) + shift;
        return flat ? 0.f : std::clamp(heights[size_t(z) * size_t(stride) + size_t(x)], 0.f, 1.f) * size.y;
    };
    auto at = [&](int x, int z) {
        float fx = float(x) / float(res - 1), fz = float(z) / float(res - 1);
        return Vector3((fx - 0.5f) * size.x, height(x, z), (fz - 0.5f) * size.z);
    };
    // The surface's normal at a sample from the slopes to its neighbours on either side (one
    // side at the border), so neighbouring faces blend instead of showing their creases.
    float dx = size.x / float(res - 1), dz = size.z / float(res - 1);
    auto normal = [&](int x, int z) {
        int x0 = std::max(x - 1, lo), x1 = std::min(x + 1, hi);
        int z0 = std::max(z - 1, lo), z1 = std::min(z + 1, hi);
        float sx = (height(x1, z) - height(x0, z)) / (float(x1 - x0) * dx);
        float sz = (height(x, z1) - height(x, z0)) / (float(z1 - z0) * dz);
        return glm::normalize(Vector3(-sx, 1.f, -sz));
    };
    auto uv = [&](int x, int z) { return Vector2(float(x) / float(res - 1), float(z) / float(res - 1)); };
    // Paint in the heights' layout, two weights a sample; anything else paints nothing.
    b.painted = !flat && paint.size() == 2 * size_t(stride) * size_t(stride);
    auto painted = [&](int x, int z) {
        if (!b.painted) return Vector2(0);
        const size_t k = 2 * (size_t(std::clamp(z, lo, hi) + shift) * size_t(stride) +
                              size_t(std::clamp(x, lo, hi) + shift));
        return glm::clamp(Vector2(paint[k], paint[k + 1]), Vector2(0), Vector2(1));
    };
    auto tri = [&](int ax, int az, int bx, int bz, int cx, int cz) {
        b.TriSmooth(at(ax, az), at(bx, bz), at(cx, cz), uv(ax, az), uv(bx, bz), uv(cx, cz), normal(ax, az),
                    normal(bx, bz), normal(cx, cz), Vector3(0, 1, 0), painted(ax, az), painted(bx, bz),
                    painted(cx, cz));
    };
    for (int z = 0; z + 1 < res; ++z)
        for (int x = 0; x + 1 < res; ++x) {
            // Alternate the diagonal so slopes do not all crease the same way (the way the
            // TerrainCollider's cells split, so wheels touch the drawn surface).
            if ((x + z) % 2 != 0) {
                tri(x, z, x, z + 1, x + 1, z + 1);
                tri(x, z, x + 1, z + 1, x + 1, z);
            } else {
                tri(x, z, x, z + 1, x + 1, z);
                tri(x + 1, z, x, z + 1, x + 1, z + 1);
            }
        }
    if (skirt <= 0) return;
    // A curtain hanging from the border, facing out and lit like the surface above it: where a
    // neighbouring piece is drawn with fewer samples, the gap between their edges shows it, not
    // the sky.
    const Vector3 down(0, skirt, 0);
    auto curtain = [&](int ax, int az, int bx, int bz, const Vector3& out) {
        Vector3 a = at(ax, az), c = at(bx, bz);
        Vector3 na = normal(ax, az), nc = normal(bx, bz);
        Vector2 ua = uv(ax, az), uc = uv(bx, bz);
        Vector2 pa = painted(ax, az), pc = painted(bx, bz);
        b.TriSmooth(a, c, c - down, ua, uc, uc, na, nc, nc, out, pa, pc, pc);
        b.TriSmooth(a, c - down, a - down, ua, uc, ua, na, nc, na, out, pa, pc, pa);
    };
    for (int i = 0; i + 1 < res; ++i) {
        curtain(i, 0, i + 1, 0, {0, 0, -1});
        curtain(i, res - 1, i + 1, res - 1, {0, 0, 1});
        curtain(0, i, 0, i + 1, {-1, 0, 0});
        curtain(res - 1, i, res - 1, i + 1, {1, 0, 0});
    }
}

// A road along its centre line: each point carries a frame (right and up across the road,
// rolled by its bank) and the cross-sections between neighbouring points are joined by quads,
// so the surface is one continuous strip with no joints for a wheel to bump at.
class RoadFrames {
  public:
    RoadFrames(const std::vector<Vector3>& path, const std::vector<float>& bank) {
        for (size_t i = 0; i < path.size(); ++i) {
            // A point on top of the one before adds nothing but a zero-length quad.
            if (!p_.empty() && glm::length(path[i] - p_.back()) < 1e-4f) continue;
            p_.push_back(path[i]);
            bank_.push_back(i < bank.size() ? std::clamp(bank[i], -30.f, 30.f) * math::kDeg2Rad : 0.f);
        }
        const size_t n = p_.size();
        for (size_t i = 0; i < n; ++i) {
            Vector3 d = p_[std::min(i + 1, n - 1)] - p_[i > 0 ? i - 1 : 0];
            d.y = 0;
            Vector3 t = glm::length(d) > 1e-6f ? glm::normalize(d) : Vector3(0, 0, 1);
            const Vector3 r(t.z, 0, -t.x);
            const float c = std::cos(bank_[i]), sn = std::sin(bank_[i]);
            right_.push_back(Vector3(r.x * c, -sn, r.z * c));
            up_.push_back(Vector3(r.x * sn, c, r.z * sn));
            forward_.push_back(t);
            s_.push_back(i == 0 ? 0.f : s_.back() + glm::length(p_[i] - p_[i - 1]));
        }
    }
    size_t Count() const { return p_.size(); }
    float Length() const { return s_.empty() ? 0.f : s_.back(); }
    float S(size_t i) const { return s_[i]; }
    const Vector3& Forward(size_t i) const { return forward_[i]; }
    // The point `across` metres right of the centre line and `above` over it at point i.
    Vector3 At(size_t i, float across, float above) const {
        return p_[i] + right_[i] * across + up_[i] * above;
    }
    Vector3 Right(size_t i) const { return right_[i]; }
    Vector3 Up(size_t i) const { return up_[i]; }
    // The same at arc length s, between the points either side.
    Vector3 AtS(float s, float across, float above) const {
        size_t i = size_t(std::upper_bound(s_.begin(), s_.end(), s) - s_.begin());
        i = std::clamp<size_t>(i, 1, Count() - 1);
        const float span = s_[i] - s_[i - 1];
        const float w = span > 0 ? std::clamp((s - s_[i - 1]) / span, 0.f, 1.f) : 0.f;
        const Vector3 p = glm::mix(p_[i - 1], p_[i], w);
        const Vector3 r = glm::normalize(glm::mix(right_[i - 1], right_[i], w));
        const Vector3 u = glm::normalize(glm::mix(up_[i - 1], up_[i], w));
        return p + r * across + u * above;
    }

  private:
    std::vector<Vector3> p_, right_, up_, forward_;
    std::vector<float> bank_, s_;
};

constexpr float kRoadLift = 0.04f;    // the surface over its centre line
constexpr float kKerbInset = 0.025f;  // gap between the surface's edge and a kerb
constexpr float kKerbWidth = 0.35f;
constexpr float kKerbHeight = 0.16f;  // over the centre line
constexpr float kLineWidth = 0.25f;
constexpr float kLineLift = 0.015f;  // the paint over the surface, clear of depth fighting
constexpr float kDashPeriod = 8.f, kDashLength = 3.f;
constexpr float kAsphaltRepeat = 48.f;  // m of road per texture coordinate along it

void BuildRoadStrip(Builder& b, const Vector3& size, const std::vector<Vector3>& path,
                    const std::vector<float>& bank) {
    const RoadFrames f(path, bank);
    const float hw = size.x * 0.5f, depth = size.y;
    const size_t n = f.Count();
    // A quad from point i to i + 1 across the profile edge (a0, h0) - (a1, h1), facing `out`.
    auto band = [&](size_t i, float a0, float h0, float a1, float h1, Vector3 out, float u0, float u1) {
        const Vector3 p00 = f.At(i, a0, h0), p01 = f.At(i, a1, h1);
        const Vector3 p10 = f.At(i + 1, a0, h0), p11 = f.At(i + 1, a1, h1);
        const float v0 = f.S(i) / kAsphaltRepeat, v1 = f.S(i + 1) / kAsphaltRepeat;
        b.Tri(p00, p01, p11, {u0, v0}, {u1, v0}, {u1, v1}, out);
        b.Tri(p00, p11, p10, {u0, v0}, {u1, v1}, {u0, v1}, out);
    };
    auto cap = [&](size_t i, float a0, float a1, float h0, float h1, Vector3 out) {
        const Vector3 p00 = f.At(i, a0, h0), p01 = f.At(i, a0, h1), p11 = f.At(i, a1, h1),
                      p10 = f.At(i, a1, h0);
        b.Tri(p00, p01, p11, {0, 0}, {0, 1}, {1, 1}, out);
        b.Tri(p00, p11, p10, {0, 0}, {1, 1}, {1, 0}, out);
    };

    b.BeginSubMesh();  // the surface, its sides and its ends
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vector3 up = f.Up(i) + f.Up(i + 1), right = f.Right(i) + f.Right(i + 1);
        band(i, -hw, kRoadLift, hw, kRoadLift, up, 0, 1);
        band(i, -hw, -depth, -hw, kRoadLift, -right, 0, 0.02f);
        band(i, hw, kRoadLift, hw, -depth, right, 0, 0.02f);
    }
    if (n >= 2) {
        cap(0, -hw, hw, -depth, kRoadLift, -f.Forward(0));
        cap(n - 1, -hw, hw, -depth, kRoadLift, f.Forward(n - 1));
    }

    b.BeginSubMesh();  // the dashed centre line, painted on
    b.data.subMeshes.back().solid = false;
    const float length = f.Length();
    const int dashes = n >= 2 ? int(length / kDashPeriod) : 0;
    const float start = (length - float(dashes) * kDashPeriod) * 0.5f + (kDashPeriod - kDashLength) * 0.5f;
    const float h = kRoadLift + kLineLift, lw = kLineWidth * 0.5f;
    for (int k = 0; k < dashes; ++k) {
        const float s0 = start + float(k) * kDashPeriod, s1 = s0 + kDashLength;
        std::vector<float> cuts{s0};
        for (size_t i = 0; i < n; ++i)
            if (f.S(i) > s0 && f.S(i) < s1) cuts.push_back(f.S(i));
        cuts.push_back(s1);
        for (size_t c = 0; c + 1 < cuts.size(); ++c) {
            const Vector3 a = f.AtS(cuts[c], -lw, h), bb = f.AtS(cuts[c], lw, h);
            const Vector3 d = f.AtS(cuts[c + 1], -lw, h), e = f.AtS(cuts[c + 1], lw, h);
            const Vector3 up = glm::cross(e - a, bb - d);  // any upward normal will do for the winding
            const Vector3 out = up.y >= 0 ? up : -up;
            b.Tri(a, bb, e, {0, 0}, {1, 0}, {1, 1}, out);
            b.Tri(a, e, d, {0, 0}, {1, 1}, {0, 1}, out);
        }
    }

    b.BeginSubMesh();  // kerbs along both edges
    b.data.subMeshes.back().solid = false;
    for (float side : {-1.f, 1.f}) {
        const float in = side * (hw + kKerbInset), outer = side * (hw + kKerbInset + kKerbWidth);
        for (size_t i = 0; i + 1 < n; ++i) {
            const Vector3 up = f.Up(i) + f.Up(i + 1), right = (f.Right(i) + f.Right(i + 1)) * side;
            band(i, in, kKerbHeight, outer, kKerbHeight, up, 0, 1);
            band(i, in, 0, in, kKerbHeight, -right, 0, 0.02f);
            band(i, outer, kKerbHeight, outer, 0, right, 0, 0.02f);
        }
    }
}

// Returns steps + 1 points with both ends included; steps must be at least 1. Angles start at the
// horizontal, so -90 is the bottom and 0 the equator.
std::vector<Vector2> Arc(float fromDeg, float toDeg, int steps, float radius, float yOffset) {
    std::vector<Vector2> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = (fromDeg + (toDeg - fromDeg) * float(i) / float(steps)) * math::kDeg2Rad;
        pts.push_back({radius * std::cos(a), yOffset + radius * std::sin(a)});
    }
    return pts;
}

}  // namespace

MeshData ShapeMesh::Build(MeshShape shape, const Vector3& sizeIn, int segments,
                          const std::vector<float>& heights, int heightResolution, float skirt,
                          const std::vector<Vector3>& path, const std::vector<float>& bank,
                          const std::vector<float>& paint) {
    Builder b;
    Vector3 size = glm::max(glm::abs(sizeIn), Vector3(1e-4f));
    int n = std::clamp(segments, 3, 64);
    float hy = size.y * 0.5f;
    switch (shape) {
        case MeshShape::Box:
            BuildBox(b, size);
            break;
        case MeshShape::Plane: {
            b.BeginSubMesh();
            Vector3 h = size * 0.5f;
            Vector3 p00(-h.x, 0, -h.z), p01(-h.x, 0, h.z), p11(h.x, 0, h.z), p10(h.x, 0, -h.z);
            b.Tri(p00, p01, p11, {0, 0}, {0, 1}, {1, 1}, {0, 1, 0});
            b.Tri(p00, p11, p10, {0, 0}, {1, 1}, {1, 0}, {0, 1, 0});
            break;
        }
        case MeshShape::Cylinder:
            Revolve(b, {{0, -hy}, {1, -hy}, {1, hy}, {0, hy}}, {1, 0, 1}, 2, size, n);
            break;
        case MeshShape::Cone:
            Revolve(b, {{0, -hy}, {1, -hy}, {0, hy}}, {1, 0}, 2, size, n);
            break;
        case MeshShape::Sphere: {
            // Unit radius profile; heights scale with size.y.
            auto arc = Arc(-90, 90, std::max(2, n / 2), 1, 0);
            for (auto& p : arc) p.y *= hy;
            Revolve(b, arc, std::vector<int>(arc.size(), 0), 1, size, n);
            break;
        }
        case MeshShape::Capsule: {
            float r = size.x * 0.5f;
            float core = std::max(hy - r, 0.f);
            int steps = std::max(2, n / 4);
            std::vector<Vector2> profile;
            for (auto p : Arc(-90, 0, steps, r, -core)) profile.push_back({p.x / r, p.y});
            for (auto p : Arc(0, 90, steps, r, core)) profile.push_back({p.x / r, p.y});
            Revolve(b, profile, std::vector<int>(profile.size(), 0), 1, {size.x, size.y, size.x}, n);
            break;
        }
        case MeshShape::HeightField:
            BuildHeightField(b, size, heights, heightResolution, skirt, paint);
            break;
        case MeshShape::RoadStrip:
            BuildRoadStrip(b, size, path, bank);
            break;
    }
    b.Finish();
    return std::move(b.data);
}

namespace {
// FNV-1a over the bits of a shape's samples.
constexpr std::uint64_t kFnvStart = 1469598103934665603ull;
void Mix(std::uint64_t& h, float f) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    h = (h ^ bits) * 1099511628211ull;
}

bool Scalable(MeshShape s) {
    return s == MeshShape::Box || s == MeshShape::Plane || s == MeshShape::Cylinder || s == MeshShape::Cone ||
           s == MeshShape::Sphere;
}
}  // namespace

Vector3 MeshKey::Stretch(const MeshRenderer& r) {
    if (!Scalable(r.mesh)) return Vector3(1);
    Vector3 s = glm::max(glm::abs(r.size), Vector3(1e-4f));  // as the builder takes it
    if (r.mesh == MeshShape::Plane) s.y = 1;                 // flat: its height is no scale
    return s;
}

MeshKey MeshKey::Of(const MeshRenderer& r) {
    MeshKey k;
    k.shape = r.mesh;
    k.size = Scalable(r.mesh) ? Vector3(1) : r.size;
    k.segments = r.segments;
    if (r.mesh == MeshShape::HeightField) {
        k.heightResolution = r.heightResolution;
        std::uint64_t h = kFnvStart;
        for (float f : r.heights) Mix(h, f);
        Mix(h, float(r.heights.size()));  // the heights and the paint stay apart
        for (float f : r.paint) Mix(h, f);
        k.heightsHash = h ^ r.paint.size();
        k.skirt = std::max(r.skirt, 0.f);
    }
    if (r.mesh == MeshShape::RoadStrip) {
        std::uint64_t h = kFnvStart;
        for (const Vector3& p : r.path) Mix(h, p.x), Mix(h, p.y), Mix(h, p.z);
        Mix(h, float(r.path.size()));  // the path and the banks stay apart
        for (float f : r.bank) Mix(h, f);
        k.pathHash = h;
    }
    return k;
}

size_t MeshKeyHash::operator()(const MeshKey& k) const {
    std::hash<float> hf;
    size_t h = size_t(k.shape) * 31 + size_t(k.segments);
    h = h * 1000003 ^ hf(k.size.x);
    h = h * 1000003 ^ hf(k.size.y);
    h = h * 1000003 ^ hf(k.size.z);
    h = h * 1000003 ^ size_t(k.heightResolution);
    h = h * 1000003 ^ hf(k.skirt);
    return h ^ size_t(k.heightsHash) ^ size_t(k.pathHash * 31);
}

}  // namespace eng
