/*
 * Registers the shapes and fields for reflection, and rebuilds a renderer's shape to give out its
 * solid triangles.
 */
#include "platform/render/MeshRenderer.h"
#include "platform/core/Reflection.h"
#include "platform/render/ShapeMesh.h"

namespace eng {

[[maybe_unused]] static const bool meshShapeRegistered = RegisterEnum<MeshShape>({
    {"Box", MeshShape::Box},
    {"Cylinder", MeshShape::Cylinder},
    {"Sphere", MeshShape::Sphere},
    {"Capsule", MeshShape::Capsule},
    {"Cone", MeshShape::Cone},
    {"Plane", MeshShape::Plane},
    {"HeightField", MeshShape::HeightField},
    {"RoadStrip", MeshShape::RoadStrip},
});

void MeshRenderer::Describe(Schema<MeshRenderer>& s) {
    SR_FIELDS(s, MeshRenderer, materials, mesh, size, segments, heights, heightResolution, skirt, paint, path,
              bank, castShadows, receiveShadows);
}
SR_REGISTER_COMPONENT(MeshRenderer)

Material* MeshRenderer::SharedMaterial(size_t index) const {
    // An index past the list gives null, so a renderer without materials can be asked too.
    return index < materials.size() ? materials[index].Get() : nullptr;
}

bool MeshRenderer::SolidTriangles(std::vector<Vector3>& v, std::vector<int>& t) const {
    v.clear();
    t.clear();
    const MeshData m = ShapeMesh::Build(*this);
    const Vector3 stretch = MeshKey::Stretch(*this);
    for (const SubMesh& part : m.subMeshes) {
        if (!part.solid) continue;
        for (std::uint32_t i = part.first; i < part.first + part.count; ++i) {
            // Vertices are copied out unshared, so the indices simply count 0, 1, 2 and so on: a
            // first solid part of 36 vertices fills 0 to 35, and the next starts at 36.
            t.push_back(int(v.size()));
            v.push_back(m.vertices[i].position * stretch);
        }
    }
    // False when no part is solid, with both lists left empty.
    return !v.empty();
}

}  // namespace eng
