#pragma once
// Draws a procedural shape with the object's transform. Simple models (a truck, a house) are
// prefabs of several objects, each with one shape and its materials.
//
// Shape sizes (all in metres, in the object's local space, centred on its origin):
//   Box: size = full extents x, y, z.  Cylinder, Cone: size.x/size.z = base diameters, size.y = height.
//   Sphere: size = diameters (an ellipsoid when they differ).  Capsule: size.x = diameter, size.y = height.
//   Plane: size.x by size.z, facing +Y.  HeightField: size.x by size.z, heights (0..1) times size.y,
//   a grid of heightResolution x heightResolution samples, row by row along +Z; (res + 2)^2 samples
//   carry a ring of neighbours outside the field that only shapes its border's normals. `paint`
//   holds two weights per sample (0..1, laid out as the heights, ring included when they have one):
//   how much of the ground material's first and second paint lies there.
//   RoadStrip: a road along `path` (its centre line, points in the object's space), size.x wide,
//   its surface 0.04 above the path, its sides reaching size.y below it; each point's `bank`
//   (degrees, + lowers the right edge) rolls the road there. Parts: [0] the surface and its sides
//   (solid), [1] a dashed centre line, [2] kerbs along both edges (drawn only).
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/MeshSource.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Material.h"

namespace eng {

enum class MeshShape { Box, Cylinder, Sphere, Capsule, Cone, Plane, HeightField, RoadStrip };

class MeshRenderer : public Behaviour, public MeshSource {
  public:
    std::vector<AssetRef<Material>> materials;  // first: the surface; Cylinder/Cone: second = caps
    MeshShape mesh = MeshShape::Box;
    Vector3 size{1, 1, 1};       // metres, see above
    int segments = 12;           // round shapes: sides around, 3..64
    std::vector<float> heights;  // HeightField samples, 0..1
    int heightResolution = 0;    // HeightField samples per side, 2..257
    float skirt = 0;             // HeightField: m, a curtain hanging from the border (hides cracks), >= 0
    std::vector<float> paint;    // HeightField: two weights per sample, 0..1; empty: none
    std::vector<Vector3> path;   // RoadStrip centre line, m
    std::vector<float> bank;     // RoadStrip roll at each path point, degrees
    bool castShadows = true;
    bool receiveShadows = true;

    static void Describe(Schema<MeshRenderer>& s);

    Material* SharedMaterial(size_t index = 0) const;
    // The drawn mesh's solid parts, at the object's size (a MeshCollider with sharedMesh).
    bool SolidTriangles(std::vector<Vector3>& vertices, std::vector<int>& triangles) const override;
};

}  // namespace eng
