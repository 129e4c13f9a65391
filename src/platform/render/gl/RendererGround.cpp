// The ground blend of a lit material: its steep faces, high ground and the field's two paints in
// their own colour and grain (the material's header says which values it reads).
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
    surface_.Set("uPaint1Color", m.GetColor("_Paint1Color", m.color()).ToVec4());
    surface_.Set("uPaint2Color", m.GetColor("_Paint2Color", m.color()).ToVec4());
    const std::string* grains[] = {&m.steepTexture, &m.highTexture, &m.paint1Texture, &m.paint2Texture};
    for (int k = 0; k < 4; ++k) {
        glActiveTexture(GLenum(GL_TEXTURE2 + k));
        glBindTexture(GL_TEXTURE_2D, textures_.Get(*grains[k]).id);
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace eng::gl
