// The ground blend of a lit material: its steep faces and high ground in their own colour and
// grain (the material's header says which values it reads).
#include <cmath>

#include <epoxy/gl.h>

#include "platform/render/Material.h"
#include "platform/render/gl/Renderer.h"

namespace eng::gl {

void Renderer::SetGround(const Material& m) {
    const bool ground = m.shader == ShaderKind::Lit && m.BlendsGround();
    surface_.Set("uGround", ground ? 1 : 0);
    if (!ground) return;
    // Degrees of slope to 1 - cos, the steepness the shader reads from the normal.
    auto steepness = [](float degrees) { return 1.f - std::cos(degrees * math::kDeg2Rad); };
    surface_.Set("uSteepColor", m.GetColor("_SteepColor").ToVec4());
    surface_.Set("uSteepRange",
                 Vector2(steepness(m.GetFloat("_SteepFrom", 30)), steepness(m.GetFloat("_SteepTo", 45))));
    surface_.Set("uHighColor", m.GetColor("_HighColor", m.color()).ToVec4());
    surface_.Set("uHighRange", Vector2(m.GetFloat("_HighFrom", 1e4f), m.GetFloat("_HighTo", 2e4f)));
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m.steepTexture).id);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m.highTexture).id);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace eng::gl
