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
    // As Tri, with a normal of its own at each corner (a smooth surface).
    void TriSmooth(Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc, Vector3 na,
                   Vector3 nb, Vector3 nc, const Vector3& outward) {
        Vector3 n = glm::cross(b - a, c - a);
        if (glm::length(n) < 1e-9f) return;
        if (glm::dot(n, outward) < 0) {
            std::swap(b, c);
            std::swap(ub, uc);
            std::swap(nb, nc);
        }
        data.vertices.push_back({a, na, ua});
        data.vertices.push_back({b, nb, ub});
        data.vertices.push_back({c, nc, uc});
        data.subMeshes.back().count += 3;
    }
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
        Vector3 v = std::fabs(n.y) > 0.5f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
        Vector3 u = glm::cross(n, v);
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
        float t = 2 * math::kPi * float(i % n) / float(n);
        return Vector3(p.x * rx * std::cos(t), p.y, p.x * rz * std::sin(t));
    };
    for (int s = 0; s < subCount; ++s) {
        b.BeginSubMesh();
        for (size_t k = 0; k + 1 < profile.size(); ++k) {
            if (subOf[k] != s) continue;
            const Vector2 &p0 = profile[k], &p1 = profile[k + 1];
            // Faces point away from the axis at this profile segment's height.
            Vector3 inside(0, (p0.y + p1.y) * 0.5f, 0);
            if (p0.x == 0 && p1.x == 0) continue;
            for (int i = 0; i < n; ++i) {
                Vector3 a = point(p0, i), bb = point(p0, i + 1), c = point(p1, i + 1), d = point(p1, i);
                float u0 = float(i) / float(n), u1 = float(i + 1) / float(n);
                float v0 = float(k) / float(profile.size() - 1),
                      v1 = float(k + 1) / float(profile.size() - 1);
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
                      float skirt) {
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
    auto tri = [&](int ax, int az, int bx, int bz, int cx, int cz) {
        b.TriSmooth(at(ax, az), at(bx, bz), at(cx, cz), uv(ax, az), uv(bx, bz), uv(cx, cz), normal(ax, az),
                    normal(bx, bz), normal(cx, cz), Vector3(0, 1, 0));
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
        b.TriSmooth(a, c, c - down, ua, uc, uc, na, nc, nc, out);
        b.TriSmooth(a, c - down, a - down, ua, uc, ua, na, nc, na, out);
    };
    for (int i = 0; i + 1 < res; ++i) {
        curtain(i, 0, i + 1, 0, {0, 0, -1});
        curtain(i, res - 1, i + 1, res - 1, {0, 0, 1});
        curtain(0, i, 0, i + 1, {-1, 0, 0});
        curtain(res - 1, i, res - 1, i + 1, {1, 0, 0});
    }
}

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
                          const std::vector<float>& heights, int heightResolution, float skirt) {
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
            BuildHeightField(b, size, heights, heightResolution, skirt);
            break;
    }
    b.Finish();
    return std::move(b.data);
}

namespace {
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
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the samples' bits
        for (float f : r.heights) {
            std::uint32_t bits;
            std::memcpy(&bits, &f, 4);
            h = (h ^ bits) * 1099511628211ull;
        }
        k.heightsHash = h ^ r.heights.size();
        k.skirt = std::max(r.skirt, 0.f);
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
    return h ^ size_t(k.heightsHash);
}

}  // namespace eng
