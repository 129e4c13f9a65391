// The ground blend of a lit material: its steep faces, high ground and the field's two paints in
// their own colour and grain (the material's header says which values it reads).
#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "platform/render/Material.h"
#include "platform/render/gl/Renderer.h"

namespace eng::gl {

namespace {
// Degrees of slope to 1 - cos, the steepness the shader reads from the normal.
float Steepness(float degrees) {
    return 1.f - std::cos(degrees * math::kDeg2Rad);
}
}  // namespace

void Renderer::SetGround(GlProgram& p, const Material& m) {
    p.Set("uSteepColor", m.GetColor("_SteepColor").ToVec4());
    p.Set("uSteepRange",
          Vector2(Steepness(m.GetFloat("_SteepFrom", 30)), Steepness(m.GetFloat("_SteepTo", 45))));
    p.Set("uHighColor", m.GetColor("_HighColor", m.color()).ToVec4());
    p.Set("uHighRange", Vector2(m.GetFloat("_HighFrom", 1e4f), m.GetFloat("_HighTo", 2e4f)));
    p.Set("uPaint1Color", m.GetColor("_Paint1Color", m.color()).ToVec4());
    p.Set("uPaint2Color", m.GetColor("_Paint2Color", m.color()).ToVec4());
    const std::string* grains[] = {&m.steepTexture, &m.highTexture, &m.paint1Texture, &m.paint2Texture};
    for (int k = 0; k < 4; ++k) {
        glActiveTexture(GLenum(GL_TEXTURE2 + k));
        glBindTexture(GL_TEXTURE_2D, textures_.Get(*grains[k]).id);
    }
    glActiveTexture(GL_TEXTURE0);
}

// Most chunks of a level's ground are fields below the high ground with no face steep enough
// and no paint: their pixels would blend nothing in, so they are drawn without the blend (the
// same picture, without its per-pixel work). Only upright instances are judged; any other
// keeps the steep and high blend.
unsigned Renderer::GroundBlendShows(const Material& m, const DrawCall* first, const DrawCall* end) {
    const MeshCache::Entry& mesh = *first->item->mesh;
    auto [it, added] = groundShape_.try_emplace(mesh.id);
    GroundShape& shape = it->second;
    if (added) {
        for (const MeshVertex& v : mesh.data.vertices) shape.lowestUp = std::min(shape.lowestUp, v.normal.y);
        for (const Vector2& w : mesh.data.paint) shape.painted = shape.painted || w.x > 0 || w.y > 0;
    }
    const unsigned paint = shape.painted ? unsigned(SurfaceFeature::Paint) : 0u;
    if (1.f - shape.lowestUp > Steepness(m.GetFloat("_SteepFrom", 30))) return SurfaceFeature::Ground | paint;
    const float highFrom = m.GetFloat("_HighFrom", 1e4f);
    for (const DrawCall* d = first; d != end; ++d) {
        const Matrix4& w = d->item->model;
        const glm::mat3& n = d->item->normalMatrix;
        // Upright: a turn about the vertical and one scale, so a normal's height is kept.
        const float s = std::fabs(n[1][1]);
        const bool upright = std::fabs(n[0][1]) < 1e-5f && std::fabs(n[2][1]) < 1e-5f &&
                             std::fabs(n[1][0]) < 1e-5f && std::fabs(n[1][2]) < 1e-5f && n[1][1] > 0 &&
                             std::fabs(glm::length(n[0]) - s) < 1e-4f * s &&
                             std::fabs(glm::length(n[2]) - s) < 1e-4f * s;
        if (!upright) return SurfaceFeature::Ground | paint;
        // The highest point of the mesh's box in the world.
        float top = w[3][1];
        for (int k = 0; k < 3; ++k)
            top += std::max(w[k][1] * mesh.data.boundsMin[k], w[k][1] * mesh.data.boundsMax[k]);
        if (top + 0.01f >= highFrom) return SurfaceFeature::Ground | paint;
    }
    return paint;
}

}  // namespace eng::gl
