#pragma once
// Draws particle systems as camera-facing soft sprites: one batch per blend mode, back to
// front, depth tested against the scene but not written, lit by the scene's ambient and sun.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlStreamBuffer.h"

namespace eng {
class ParticleSystem;
}

namespace eng::gl {

class ParticleDrawer {
  public:
    ParticleDrawer() = default;
    ParticleDrawer(const ParticleDrawer&) = delete;

    bool Init(GlslTarget target, std::string& error);
    // light: the colour a white particle takes (ambient plus some sun). Returns the draw calls.
    int Draw(const std::vector<const ParticleSystem*>& systems, const Matrix4& view,
             const Matrix4& projection, const Vector3& light);

  private:
    struct Vertex {
        float x, y, z, cx, cy, size, r, g, b, a, spin, soft;
    };
    GlProgram program_;
    GlStreamBuffer buffer_;
    std::vector<Vertex> vertices_;
    struct Sprite {
        float depth;
        Vector3 p;
        float size;
        Color c;
        float spin, soft;
    };
    std::vector<Sprite> sprites_[2];  // covering, additive
};

}  // namespace eng::gl
