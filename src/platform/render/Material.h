#pragma once
// A named surface description: which shader draws it and the colours, floats and texture it
// feeds that shader. Materials are shared assets: scene fields name them
// (`eng::AssetRef<Material>`), and changing one (the sky's "_Rotation") changes it everywhere.
//
// File assets/materials/NAME.json:
//   { "shader": "lit", "colors": { "_Color": [0.8, 0.2, 0.1, 1] },
//     "floats": { "_Glossiness": 0.2 }, "texture": "road", "tiling": [4, 1] }
// Ground (a lit material with "_SteepColor"): faces steeper than "_SteepFrom" degrees turn to
// "_SteepColor" times steepTexture by "_SteepTo"; ground higher than "_HighFrom" metres turns
// to "_HighColor" times highTexture by "_HighTo". Rock on the cliffs, bare earth on the tops.
// A height field's paint (MeshRenderer::paint) lays "_Paint1Color" times paint1Texture and
// "_Paint2Color" times paint2Texture over the ground by its weights: sand at the shores, mud
// in the marsh.
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

namespace eng {

enum class ShaderKind {
    Lit,          // directional light, hemispheric ambient, shadows, fog
    Unlit,        // colour (and texture) as is, with fog
    SkyGradient,  // sky: "_SkyTint" zenith, "_HorizonColor", "_GroundColor", clouds, stars
    Transparent,  // lit and alpha blended, drawn after the opaque objects
};

const char* ShaderKindName(ShaderKind k);

class Material {
  public:
    Material() = default;
    explicit Material(ShaderKind shader, Color color = Color::White());

    ShaderKind shader = ShaderKind::Lit;
    std::string texture;        // name of a PNG in assets/textures, or a render target; empty: none
    Vector2 tiling{1, 1};       // texture repeats across a face
    std::string steepTexture;   // ground: the grain of steep faces (see above); empty: plain
    std::string highTexture;    // ground: the grain of high ground; empty: plain
    std::string paint1Texture;  // ground: the grain of the field's first paint; empty: plain
    std::string paint2Texture;  // ground: the grain of its second paint; empty: plain
    bool BlendsGround() const { return HasColor("_SteepColor"); }

    Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    void SetColor(const std::string& name, const Color& c);
    bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetFloat(const std::string& name, float v);
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    Color color() const { return GetColor("_Color"); }

    const std::map<std::string, Color>& Colors() const { return colors_; }
    const std::map<std::string, float>& Floats() const { return floats_; }

    // Parses the file format above; nothing and a message for a broken file.
    static std::unique_ptr<Material> FromJson(const nlohmann::json& j, std::string& error);
    // Loads assets/materials/<name>.json (the name is looked up in the folder's listing).
    static std::unique_ptr<Material> Load(const std::string& name, std::string& error);
    // Makes eng::Assets<Material> load materials on demand from the materials folder.
    static void InstallLoader();

  private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
};

}  // namespace eng
