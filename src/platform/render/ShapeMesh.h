#pragma once
// Triangle meshes for the MeshRenderer shapes, built on the CPU once per distinct shape and
// size. Every triangle has its own three vertices with the face normal: flat shading, the
// clean faceted look of a low-poly game. Height fields are the exception: they carry the
// surface's normal at each sample and are shaded smooth, so hills read as rounded ground. Front faces wind
// clockwise seen from outside (the left-handed convention of the scene data): cross(b - a, c - a) is the
// outward normal.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace eng {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct SubMesh {
    std::uint32_t first = 0;  // first vertex
    std::uint32_t count = 0;  // vertices (three per triangle)
    bool solid = true;        // false: paint on a surface (a road's markings), not for colliders
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<SubMesh> subMeshes;  // Cylinder and Cone: [0] sides, [1] caps; others one
    Vector3 boundsMin{0}, boundsMax{0};
    bool smooth = false;  // normals per corner, blended across each triangle
    // Height fields with paint: the two paint weights of each vertex (parallel to vertices);
    // empty for every other mesh.
    std::vector<Vector2> paint;
    size_t TriangleCount() const { return vertices.size() / 3; }
};

struct MeshKey {
    MeshShape shape = MeshShape::Box;
    Vector3 size{1};
    int segments = 12;
    int heightResolution = 0;
    std::uint64_t heightsHash = 0;  // and the paint's
    float skirt = 0;
    std::uint64_t pathHash = 0;  // RoadStrip: its path and banks
    bool operator==(const MeshKey&) const = default;
    // Shapes whose points grow in proportion to their size are kept at unit size and stretched
    // by the instance's matrix (Stretch), so that a street of houses of different sizes shares
    // one mesh and one instanced draw; a capsule's caps and a height field are built to size.
    static MeshKey Of(const MeshRenderer& r);
    static Vector3 Stretch(const MeshRenderer& r);
};

struct MeshKeyHash {
    size_t operator()(const MeshKey& k) const;
};

class ShapeMesh {
  public:
    static MeshData Build(MeshShape shape, const Vector3& size, int segments,
                          const std::vector<float>& heights = {}, int heightResolution = 0, float skirt = 0,
                          const std::vector<Vector3>& path = {}, const std::vector<float>& bank = {},
                          const std::vector<float>& paint = {});
    static MeshData Build(const MeshRenderer& r) {
        return Build(r.mesh, r.size, r.segments, r.heights, r.heightResolution, r.skirt, r.path, r.bank,
                     r.paint);
    }
};

}  // namespace eng
