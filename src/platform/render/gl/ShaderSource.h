#pragma once
// Every shader is written once, in the common subset of GLSL 3.30 and GLSL ES 3.00, and gets
// its version line (and the precision lines ES needs) here. No GL calls: tests check the
// generated text without a context.
#include <string>

namespace eng::gl {

enum class GlslTarget { Desktop330, Es300 };
enum class ShaderStage { Vertex, Fragment };

// What one surface draw needs; each combination is a program of its own, made from the
// surface shader with these defines (SurfaceDefines). Shadows and fog take one of their kinds.
namespace SurfaceFeature {
enum : unsigned {
    Lit = 1u << 0,             // sun and ambient light, else the colour as it is
    Textured = 1u << 1,        // the material's texture
    Ground = 1u << 2,          // steep and high ground blended in (lit only)
    Smooth = 1u << 3,          // light per corner, blended (height fields), else per face
    ShadowHard = 1u << 4,      // one compare from the sun's map (lit only)
    ShadowFiltered = 1u << 5,  // four filtered compares (lit only)
    FogLinear = 1u << 6,
    FogExp = 1u << 7,
    FogExp2 = 1u << 8,
    Paint = 1u << 9,  // a height field's two paints (sand, mud) by its weights (lit only)
    // Spot and point lights per pixel (lit only): how many, 0..4, in these bits.
    LocalLightsShift = 10,
    LocalLights = 7u << LocalLightsShift,
    All = (1u << 13) - 1,
};
constexpr unsigned LocalLightCount(unsigned n) {
    return n << LocalLightsShift;
}
}  // namespace SurfaceFeature

struct ShaderPair {
    const char* name;
    const char* vertex;  // body without a version line
    const char* fragment;
};

class ShaderSource {
  public:
    // defines: lines that go before the body (after the version and precision lines).
    static std::string Build(GlslTarget target, ShaderStage stage, const char* body,
                             const std::string& defines = {});
    // "#define LIT\n"... for a set of SurfaceFeature bits.
    static std::string SurfaceDefines(unsigned features);

    // The renderer's programs.
    static const ShaderPair& Surface();       // lit, unlit and transparent materials (SurfaceDefines)
    static const ShaderPair& Shadow();        // depth only, from the sun
    static const ShaderPair& Sky();           // sky lookup with stars, sun and turn
    static const ShaderPair& SkyBake();       // gradient and clouds into a latitude-longitude map
    static const ShaderPair& Rain();          // full-screen streaks
    static const ShaderPair& Ui();            // interface quads, fills and text
    static const ShaderPair& Particles();     // camera-facing soft sprites
    static const ShaderPair& UiLayer();       // a kept interface layer laid over the frame
    static const ShaderPair& Copy();          // a picture of the same size copied texel for texel
    static const ShaderPair* All(int index);  // 0.. until null
};

}  // namespace eng::gl
