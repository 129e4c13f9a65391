#pragma once
// Every shader is written once, in the common subset of GLSL 3.30 and GLSL ES 3.00, and gets
// its version line (and the precision lines ES needs) here. No GL calls: tests check the
// generated text without a context.
#include <string>

namespace eng::gl {

enum class GlslTarget { Desktop330, Es300 };
enum class ShaderStage { Vertex, Fragment };

struct ShaderPair {
    const char* name;
    const char* vertex;  // body without a version line
    const char* fragment;
};

class ShaderSource {
  public:
    static std::string Build(GlslTarget target, ShaderStage stage, const char* body);

    // The renderer's programs.
    static const ShaderPair& Surface();       // lit, unlit and transparent materials
    static const ShaderPair& Shadow();        // depth only, from the sun
    static const ShaderPair& Sky();           // sky lookup with stars, sun and turn
    static const ShaderPair& SkyBake();       // gradient and clouds into a latitude-longitude map
    static const ShaderPair& Rain();          // full-screen streaks
    static const ShaderPair& Ui();            // interface quads, fills and text
    static const ShaderPair& Particles();     // camera-facing soft sprites
    static const ShaderPair& UiLayer();       // a kept interface layer laid over the frame
    static const ShaderPair* All(int index);  // 0.. until null
};

}  // namespace eng::gl
