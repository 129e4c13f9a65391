#include "platform/render/MeshRenderer.h"
#include "platform/core/Reflection.h"

namespace eng {

[[maybe_unused]] static const bool meshShapeRegistered = RegisterEnum<MeshShape>({
    {"Box", MeshShape::Box},
    {"Cylinder", MeshShape::Cylinder},
    {"Sphere", MeshShape::Sphere},
    {"Capsule", MeshShape::Capsule},
    {"Cone", MeshShape::Cone},
    {"Plane", MeshShape::Plane},
    {"HeightField", MeshShape::HeightField},
});

void MeshRenderer::Describe(Schema<MeshRenderer>& s) {
    SR_FIELDS(s, MeshRenderer, materials, mesh, size, segments, heights, heightResolution, castShadows,
              receiveShadows);
}
SR_REGISTER_COMPONENT(MeshRenderer)

Material* MeshRenderer::SharedMaterial(size_t index) const {
    return index < materials.size() ? materials[index].Get() : nullptr;
}

}  // namespace eng
