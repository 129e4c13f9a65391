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
    s.Field("materials", &MeshRenderer::materials)
        .Field("mesh", &MeshRenderer::mesh)
        .Field("size", &MeshRenderer::size)
        .Field("segments", &MeshRenderer::segments)
        .Field("heights", &MeshRenderer::heights)
        .Field("heightResolution", &MeshRenderer::heightResolution)
        .Field("skirt", &MeshRenderer::skirt)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
}
SR_REGISTER_COMPONENT(MeshRenderer)

Material* MeshRenderer::SharedMaterial(size_t index) const {
    return index < materials.size() ? materials[index].Get() : nullptr;
}

}  // namespace eng
