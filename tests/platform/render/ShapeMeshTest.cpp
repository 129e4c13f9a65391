#include <gtest/gtest.h>

#include "platform/render/ShapeMesh.h"

using namespace eng;

namespace {

struct ShapeCase {
    const char* name;
    MeshShape shape;
    Vector3 size;
    Vector3 expectMin, expectMax;
    bool outwardFromCentre;  // else every face looks up
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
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
    MeshRenderer c, d;
    d.size = {1, 2, 1};
    EXPECT_FALSE(MeshKey::Of(c) == MeshKey::Of(d));
}

}  // namespace
