/*
 * Turns live particles into camera-facing quads and draws them in up to two batches, covering
 * first and then additive. Draw gathers sprites from the systems into one list per blend mode,
 * sorts each by depth, expands it to vertices and streams it through the one buffer. Init must
 * have succeeded before Draw is called, as it builds the program and the vertex layout.
 */
#include "platform/render/gl/ParticleDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/ParticleSystem.h"

namespace eng::gl {

bool ParticleDrawer::Init(GlslTarget target, std::string& error) {
    if (!program_.Build(target, ShaderSource::Particles(), error)) return false;
    // Each attribute reads neighbouring floats of Vertex: position, then corner and size, then
    // colour, then spin and softness. Reordering the fields of Vertex would break these groups and
    // the initialiser in Draw.
    buffer_.Init(sizeof(Vertex), {{0, 3, offsetof(Vertex, x)},
                                  {1, 3, offsetof(Vertex, cx)},
                                  {2, 4, offsetof(Vertex, r)},
                                  {3, 2, offsetof(Vertex, spin)}});
    return true;
}

int ParticleDrawer::Draw(const std::vector<const ParticleSystem*>& systems, const Matrix4& view,
                         const Matrix4& projection, const Vector3& light) {
    auto& sprites = sprites_;  // covering, additive; kept between frames
    sprites[0].clear();
    sprites[1].clear();
    for (const ParticleSystem* s : systems) {
        auto& list = sprites[s->additive ? 1 : 0];
        const float soft = std::clamp(s->softness, 0.f, 1.f);
        for (const Particle& p : s->Particles()) {
            // The lower bound on life avoids a division by zero; a particle past its life stays at
            // the end colour and size.
            float t = std::clamp(p.age / std::max(p.life, 1e-3f), 0.f, 1.f);
            Color c = math::Lerp(s->startColor, s->endColor, t);
            // Fade in over the first tenth of the life (at most 0.2 s) so new particles do not pop.
            c.a *= std::min(1.f, p.age / std::max(std::min(0.1f * p.life, 0.2f), 1e-3f));
            // Skips sprites too faint to matter, including those of age 0, whose fade is still
            // zero. With a life of 1 s the fade lasts 0.1 s, so at age 0.05 the alpha is halved.
            if (c.a <= 0.003f) continue;
            float size = (s->startSize + (s->endSize - s->startSize) * t) * p.size;
            // Written as a negation so that a NaN size is dropped too.
            if (!(size > 0)) continue;
            float depth = (view * Vector4(p.position, 1)).z;
            list.push_back({depth, p.position, size, c, p.spin, soft});
        }
    }
    // Leaves before any GL state is touched.
    if (sprites[0].empty() && sprites[1].empty()) return 0;
    // Right and up of the camera, in world space.
    const Vector3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
    program_.Use();
    program_.Set("uViewProjection", projection * view);
    program_.Set("uRight", right);
    program_.Set("uUp", up);
    program_.Set("uLight", light);
    glEnable(GL_DEPTH_TEST);
    // Sprites are still hidden by the scene in front of them, but write no depth, so they cannot
    // cut holes in one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    int draws = 0;
    for (int mode = 0; mode < 2; ++mode) {
        auto& list = sprites[mode];
        if (list.empty()) continue;
        // Far first; view space looks down one z direction, so sort by distance from the eye.
        std::sort(list.begin(), list.end(),
                  [](const Sprite& a, const Sprite& b) { return std::abs(a.depth) > std::abs(b.depth); });
        vertices_.clear();
        // Two triangles to a sprite, so 100 sprites make 600 vertices.
        const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (const Sprite& s : list)
            for (auto& k : corners)
                vertices_.push_back(
                    {s.p.x, s.p.y, s.p.z, k[0], k[1], s.size, s.c.r, s.c.g, s.c.b, s.c.a, s.spin, s.soft});
        // Upload also binds the vertex array that the draw call below reads from. The second batch
        // overwrites the first in the same buffer, which GL permits because commands take effect
        // in order.
        buffer_.Upload(vertices_.data(), vertices_.size() * sizeof(Vertex));
        // Covering sprites mix with what is behind them, additive ones add to it. The GL_ZERO,
        // GL_ONE pair leaves the alpha of the framebuffer unchanged in both modes.
        if (mode == 0)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        program_.Set("uAdditive", mode);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
        ++draws;
    }
    // Sets fixed values instead of restoring saved ones: callers get blending off, and depth
    // writes and culling on, whatever they had before.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    return draws;
}

}  // namespace eng::gl
