#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/ShapeMesh.h"

using namespace eng;

namespace {

// The expected bounds are written out rather than halved from size, because flat shapes differ:
// the plane stays at y 0 and the height field spans y 1 to 2.
struct ShapeCase {
    const char* name;
    MeshShape shape;
    Vector3 size;
    Vector3 expectMin, expectMax;
    bool outwardFromCentre;  // else every face looks up
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase; without it a failing case is printed as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// Metres from p to the nearest point of the polyline, across (in the ground plane).
float DistanceToCentre(const std::vector<Vector3>& path, Vector3 p) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector2 a(path[i].x, path[i].z), d = Vector2(path[i + 1].x, path[i + 1].z) - a;
        const float t = std::clamp(glm::dot(Vector2(p.x, p.z) - a, d) / glm::dot(d, d), 0.f, 1.f);
        best = std::min(best, glm::length(Vector2(p.x, p.z) - (a + d * t)));
    }
    return best;
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Back-face culling throws away every triangle whose winding disagrees with the convention,
// and lighting uses the stored normal: both must agree and point out of the shape.
TEST_P(ShapeTest, FacesWindClockwiseFromOutsideWithOutwardNormals) {
    const ShapeCase& c = GetParam();
    std::vector<float> heights;
    int res = 0;
    if (c.shape == MeshShape::HeightField) {
        res = 5;
        heights = std::vector<float>(25, 0.5f);
        heights[12] = 1.0f;
    }
    MeshData m = ShapeMesh::Build(c.shape, c.size, 12, heights, res);
    ASSERT_GT(m.TriangleCount(), 0u);
    ASSERT_EQ(m.vertices.size() % 3, 0u);
    size_t covered = 0;
    for (auto& s : m.subMeshes) covered += s.count;
    EXPECT_EQ(covered, m.vertices.size());
    Vector3 centre = (m.boundsMin + m.boundsMax) * 0.5f;
    for (size_t i = 0; i < m.vertices.size(); i += 3) {
        const Vector3 &a = m.vertices[i].position, &b = m.vertices[i + 1].position,
                      &d = m.vertices[i + 2].position;
        Vector3 wound = glm::normalize(glm::cross(b - a, d - a));
        Vector3 n = m.vertices[i].normal;
        // A smooth surface's corners lean towards their neighbours' faces, but never away.
        ASSERT_GT(glm::dot(wound, n), m.smooth ? 0.5f : 0.999f) << c.name << " triangle " << i / 3;
        Vector3 away = c.outwardFromCentre ? (a + b + d) / 3.f - centre : Vector3(0, 1, 0);
        ASSERT_GT(glm::dot(n, away), 0.f) << c.name << " triangle " << i / 3 << " faces inwards";
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(m.boundsMin[k], c.expectMin[k], 1e-3f) << c.name << " axis " << k;
        EXPECT_NEAR(m.boundsMax[k], c.expectMax[k], 1e-3f) << c.name << " axis " << k;
    }
}

// The last argument turns the name field into the test's suffix, so names must be unique and hold
// just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"box", MeshShape::Box, {2, 4, 6}, {-1, -2, -3}, {1, 2, 3}, true},
        ShapeCase{"cylinder", MeshShape::Cylinder, {2, 3, 2}, {-1, -1.5f, -1}, {1, 1.5f, 1}, true},
        ShapeCase{"cone", MeshShape::Cone, {2, 3, 2}, {-1, -1.5f, -1}, {1, 1.5f, 1}, true},
        ShapeCase{"sphere", MeshShape::Sphere, {2, 2, 2}, {-1, -1, -1}, {1, 1, 1}, true},
        ShapeCase{"capsule", MeshShape::Capsule, {1, 3, 1}, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, true},
        ShapeCase{"plane", MeshShape::Plane, {10, 1, 4}, {-5, 0, -2}, {5, 0, 2}, false},
        ShapeCase{"heightfield", MeshShape::HeightField, {8, 2, 8}, {-4, 1, -4}, {4, 2, 4}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeMesh, CylinderAndConeKeepCapsApartForASecondMaterial) {
    for (MeshShape s : {MeshShape::Cylinder, MeshShape::Cone}) {
        MeshData m = ShapeMesh::Build(s, {1, 1, 1}, 8);
        ASSERT_EQ(m.subMeshes.size(), 2u);
        // The second sub-mesh must hold flat ends alone. The absolute value accepts a cylinder's
        // bottom cap, whose normal is -1 in y, as well as its top.
        for (uint32_t i = m.subMeshes[1].first; i < m.subMeshes[1].first + m.subMeshes[1].count; ++i)
            EXPECT_NEAR(std::abs(m.vertices[i].normal.y), 1.f, 1e-5f);
    }
}

TEST(ShapeMesh, OutOfRangeParametersGiveAUsableMesh) {
    // Segments are clamped; a height field without enough samples is flat; a zero size is tiny, not empty.
    EXPECT_EQ(ShapeMesh::Build(MeshShape::Cylinder, {1, 1, 1}, 1).TriangleCount(),
              ShapeMesh::Build(MeshShape::Cylinder, {1, 1, 1}, 3).TriangleCount());
    EXPECT_EQ(ShapeMesh::Build(MeshShape::Sphere, {1, 1, 1}, 5000).TriangleCount(),
              ShapeMesh::Build(MeshShape::Sphere, {1, 1, 1}, 64).TriangleCount());
    // Resolution 50 needs 2500 samples and gets two, so the result is a single quad at y 0; using
    // the first sample would have put it at 0.3 * 9 = 2.7.
    MeshData flat = ShapeMesh::Build(MeshShape::HeightField, {4, 9, 4}, 12, {0.3f, 0.7f}, 50);
    EXPECT_EQ(flat.TriangleCount(), 2u);
    EXPECT_NEAR(flat.boundsMax.y, 0.f, 1e-6f);
    EXPECT_GT(ShapeMesh::Build(MeshShape::Box, {0, 0, 0}, 12).TriangleCount(), 0u);
}

TEST(ShapeMesh, HeightFieldCornersShareTheSurfaceNormalOfTheirSample) {
    // A ridge along z: up from x = -4 to the crest at 0 (slope 1), down to x = 4.
    const int res = 3;
    std::vector<float> heights;
    for (int z = 0; z < res; ++z) heights.insert(heights.end(), {0.f, 1.f, 0.f});
    MeshData m = ShapeMesh::Build(MeshShape::HeightField, {8, 4, 8}, 12, heights, res);
    EXPECT_TRUE(m.smooth);
    const Vector3 up(0, 1, 0), westSlope = glm::normalize(Vector3(-1, 1, 0));
    for (const MeshVertex& v : m.vertices) {
        // The crest has level ground on either side of it on average; the edges take the one slope they have.
        Vector3 expected = v.position.x == 0  ? up
                           : v.position.x < 0 ? westSlope
                                              : Vector3(-westSlope.x, westSlope.y, 0);
        EXPECT_GT(glm::dot(v.normal, expected), 0.9999f) << v.position.x << "," << v.position.z;
    }
    EXPECT_FALSE(ShapeMesh::Build(MeshShape::Box, {1, 1, 1}, 12).smooth);
}

TEST(ShapeMesh, KeysShareIdenticalShapesAndSeparateDifferentHeights) {
    MeshRenderer a, b;
    a.mesh = b.mesh = MeshShape::HeightField;
    a.heightResolution = b.heightResolution = 2;
    a.heights = b.heights = {0, 0.5f, 1, 0};
    EXPECT_EQ(MeshKey::Of(a), MeshKey::Of(b));
    b.heights[1] = 0.6f;
    EXPECT_FALSE(MeshKey::Of(a) == MeshKey::Of(b));
    // Shapes that grow in proportion share one unit mesh and are stretched by their matrix;
    // a capsule's caps keep their roundness, so its size stays in the key.
    for (MeshShape shape : {MeshShape::Box, MeshShape::Cylinder, MeshShape::Cone, MeshShape::Sphere,
                            MeshShape::Plane, MeshShape::Capsule}) {
        MeshRenderer c, d;
        c.mesh = d.mesh = shape;
        d.size = {1, 2, -3};
        const bool shared = shape != MeshShape::Capsule;
        EXPECT_EQ(MeshKey::Of(c) == MeshKey::Of(d), shared) << int(shape);
        const Vector3 stretch = MeshKey::Stretch(d);
        EXPECT_EQ(stretch, shared ? Vector3(1, shape == MeshShape::Plane ? 1 : 2, 3) : Vector3(1))
            << int(shape);
        if (!shared) continue;
        // The unit mesh stretched lands where the mesh built to size does.
        MeshData sized = ShapeMesh::Build(d), unit = ShapeMesh::Build(shape, Vector3(1), d.segments);
        EXPECT_LT(glm::length(unit.boundsMin * stretch - sized.boundsMin), 1e-5f) << int(shape);
        EXPECT_LT(glm::length(unit.boundsMax * stretch - sized.boundsMax), 1e-5f) << int(shape);
        // A sphere's pole slivers (a hundred-millionth of a metre wide) are kept or dropped by
        // size; every other triangle is the same.
        if (shape == MeshShape::Sphere) continue;
        ASSERT_EQ(sized.vertices.size(), unit.vertices.size()) << int(shape);
        for (size_t i = 0; i < unit.vertices.size(); ++i)
            EXPECT_LT(glm::length(unit.vertices[i].position * stretch - sized.vertices[i].position), 1e-5f);
    }
}

}  // namespace

TEST(ShapeMesh, RoadStripWindsOutwardAlongABankedBend) {
    // A quarter circle of 20 m to the right, banked 5 degrees, with a repeated point.
    MeshRenderer r;
    r.mesh = MeshShape::RoadStrip;
    r.size = {8, 0.3f, 1};
    for (int i = 0; i <= 10; ++i) {
        const float a = float(i) * 9.f * math::kDeg2Rad;
        r.path.emplace_back(20.f - 20.f * std::cos(a), 1.f, 20.f * std::sin(a));
        r.bank.push_back(5.f);
    }
    r.path.insert(r.path.begin() + 5, r.path[5]);
    r.bank.insert(r.bank.begin() + 5, 5.f);
    const MeshData m = ShapeMesh::Build(r);
    ASSERT_EQ(m.subMeshes.size(), 2u);    // the surface with its paint and kerbs; the banks
    EXPECT_EQ(m.subMeshes[1].count, 0u);  // none on the ground
    const Vector3 bendCentre(20, 1, 0);
    for (size_t i = 0; i < m.vertices.size(); i += 3) {
        const Vector3 &a = m.vertices[i].position, &b = m.vertices[i + 1].position,
                      &c = m.vertices[i + 2].position;
        const Vector3 n = m.vertices[i].normal;
        ASSERT_GT(glm::dot(glm::normalize(glm::cross(b - a, c - a)), n), 0.999f) << "triangle " << i / 3;
        // Tops lean into the bend by the bank; sides stand square to them; nothing faces down.
        if (n.y > 0.5f) {
            EXPECT_NEAR(n.y, std::cos(5.f * math::kDeg2Rad), 1e-3f) << "triangle " << i / 3;
            const Vector3 in = glm::normalize(Vector3(bendCentre.x - a.x, 0, bendCentre.z - a.z));
            EXPECT_GT(glm::dot(n, in), 0.f) << "triangle " << i / 3;
        }
        ASSERT_GT(n.y, -std::sin(5.f * math::kDeg2Rad) - 1e-3f) << "triangle " << i / 3;
    }
    // The outer kerb rises highest, the inner edge's foot lies lowest.
    EXPECT_NEAR(m.boundsMax.y,
                1.f + 0.16f * std::cos(5.f * math::kDeg2Rad) + 4.375f * std::sin(5.f * math::kDeg2Rad),
                1e-3f);
    // Too short a path draws nothing, and says so by being empty.
    r.path.resize(1);
    const MeshData none = ShapeMesh::Build(r);
    EXPECT_EQ(none.TriangleCount(), 0u);
    EXPECT_EQ(none.subMeshes.size(), 2u);
}

// The surface, its centre line and its kerbs are one draw of one texture: the asphalt is looked
// up only in its own columns and the paint and kerbs only at the middle of their patches, or a
// road would show a white seam along its edge or grey dashes.
TEST(ShapeMesh, RoadStripPaintAndKerbsLookUpTheirPatchesOfTheSurfaceTexture) {
    MeshRenderer r;
    r.mesh = MeshShape::RoadStrip;
    r.size = {9, 0.3f, 1};
    for (int i = 0; i <= 8; ++i) r.path.emplace_back(float(i) * float(i) * 0.2f, 0, float(i) * 5);
    const MeshData m = ShapeMesh::Build(r);
    const SubMesh& part = m.subMeshes[0];
    ASSERT_GT(part.drawnOnly, 0u);
    ASSERT_LT(part.drawnOnly, part.count);
    const Vector2 line(31.f / 32.f, 0.5f), kerb(29.f / 32.f, 0.5f);
    size_t lines = 0, kerbs = 0;
    for (std::uint32_t i = part.first; i < part.first + part.count; ++i) {
        const MeshVertex& v = m.vertices[i];
        if (i < part.first + part.SolidCount()) {
            EXPECT_GE(v.uv.x, 0.f) << i;
            EXPECT_LE(v.uv.x, 111.5f / 128.f) << i;
            continue;
        }
        // Which is which by where it stands: the paint near the centre line, kerbs at the edges.
        const float across = DistanceToCentre(r.path, v.position);
        EXPECT_EQ(v.uv, across < 1.f ? line : kerb) << i << " at " << across << " m across";
        (across < 1.f ? lines : kerbs)++;
    }
    EXPECT_GT(lines, 0u);
    EXPECT_GT(kerbs, 0u);
}

// A raised road stands on banks that slope from a 3 m shoulder beyond its edge down to the ground
// it is given, drawn only (what falls off the edge falls as before), closed across where they
// stop at the span of a bridge.
TEST(ShapeMesh, RoadStripStandsOnSlopedBanksWhereItIsRaised) {
    MeshRenderer r;
    r.mesh = MeshShape::RoadStrip;
    r.size = {9, 0.3f, 1};
    for (int i = 0; i <= 10; ++i) {
        r.path.emplace_back(0, 3, float(i) * 3);
        r.embankment.push_back(i <= 5 ? 3.5f : 0.f);  // the span starts at z = 15
    }
    const MeshData m = ShapeMesh::Build(r);
    ASSERT_EQ(m.subMeshes.size(), 2u);
    const SubMesh& banks = m.subMeshes[1];
    ASSERT_GT(banks.count, 0u);
    EXPECT_EQ(banks.drawnOnly, banks.count);
    const float foot = 4.5f + 3.f + 2.f * (3.5f - 0.05f);
    EXPECT_NEAR(m.boundsMin.y, 3.f - 3.5f, 1e-4f);
    EXPECT_NEAR(m.boundsMin.x, -foot, 1e-4f);
    EXPECT_NEAR(m.boundsMax.x, foot, 1e-4f);
    size_t capFront = 0, capBack = 0;
    for (std::uint32_t i = banks.first; i < banks.first + banks.count; i += 3) {
        const Vector3 &a = m.vertices[i].position, &b = m.vertices[i + 1].position,
                      &c = m.vertices[i + 2].position;
        const Vector3 n = m.vertices[i].normal;
        ASSERT_GT(glm::dot(glm::normalize(glm::cross(b - a, c - a)), n), 0.999f) << "triangle " << i / 3;
        EXPECT_LE(std::max({a.z, b.z, c.z}), 15.f + 1e-4f) << "a bank under the span";
        if (std::abs(n.z) > 0.99f) {
            // The ends: across the bank where it starts (facing back) and where it stops.
            (n.z > 0 ? capFront : capBack)++;
            EXPECT_NEAR(a.z, n.z > 0 ? 15.f : 0.f, 1e-4f);
            continue;
        }
        EXPECT_GE(n.y, 0.f) << "triangle " << i / 3;
        // Off the shoulder the slope falls one metre in two, outwards.
        if (n.y < 0.99f) {
            EXPECT_NEAR(n.y, 2.f / std::sqrt(5.f), 1e-4f) << "triangle " << i / 3;
        }
    }
    EXPECT_EQ(capFront, 2u);
    EXPECT_EQ(capBack, 2u);
    // The collider is the surface alone, with banks or without.
    std::vector<Vector3> withBanks, without;
    std::vector<int> t;
    ASSERT_TRUE(r.SolidTriangles(withBanks, t));
    r.embankment.clear();
    ASSERT_TRUE(r.SolidTriangles(without, t));
    EXPECT_EQ(withBanks, without);
    // Nonsense depths are no banks at all.
    r.embankment = {-2.f, std::nanf(""), -1.f, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ShapeMesh::Build(r).subMeshes[1].count, 0u);
}

TEST(ShapeMesh, RoadStripKeysFollowTheirPathBankAndEmbankment) {
    MeshRenderer a, b;
    a.mesh = b.mesh = MeshShape::RoadStrip;
    a.path = b.path = {{0, 0, 0}, {0, 0, 10}};
    a.bank = b.bank = {0, 1};
    EXPECT_EQ(MeshKey::Of(a), MeshKey::Of(b));
    b.path[1].x = 1;
    EXPECT_FALSE(MeshKey::Of(a) == MeshKey::Of(b));
    b.path = a.path;
    b.bank = {1, 0};
    EXPECT_FALSE(MeshKey::Of(a) == MeshKey::Of(b));
    b.bank = a.bank;
    b.embankment = {2, 2};
    EXPECT_FALSE(MeshKey::Of(a) == MeshKey::Of(b));
}
