/*
 * Turns material JSON into a Material and answers lookups of its colours and floats by name.
 * InstallLoader hands Load to Assets<Material> during static initialisation. Load resolves the
 * name to a path, reads and parses the text and passes the JSON to FromJson, which checks the
 * fields in turn and stops at the first broken one. Failure comes back as a null pointer with a
 * message in error.
 */
#include "platform/render/Material.h"
#include "platform/core/Reflection.h"
#include "platform/device/AssetFiles.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/render/RenderAssets.h"

namespace eng {

const char* ShaderKindName(ShaderKind k) {
    switch (k) {
        case ShaderKind::Lit:
            return "lit";
        case ShaderKind::Unlit:
            return "unlit";
        case ShaderKind::SkyGradient:
            return "sky";
        case ShaderKind::Transparent:
            return "transparent";
    }
    return "?";
}

Material::Material(ShaderKind s, Color c) : shader(s) {
    SetColor("_Color", c);
}

// Looks up with find rather than operator[], so asking for a missing name gives the fallback and
// adds no entry that HasColor would then report.
Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

void Material::SetColor(const std::string& name, const Color& c) {
    colors_[name] = c;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

void Material::SetFloat(const std::string& name, float v) {
    floats_[name] = v;
}

namespace {
// Collects the messages of the shared colour reader.
class MessageReader : public FieldReader {
  public:
    std::string message;
    // Keeps the first message only. It is prefixed with the path set at that moment, so callers
    // must set path before each read.
    void Error(const std::string& m) override {
        if (message.empty()) message = path + ": " + m;
    }
    void ObjectRefLater(const Json&, std::function<void(GameObject*)>) override {}
    void ComponentRefLater(const Json&, const std::type_info&, std::function<bool(Component*)>) override {}
    void Later(std::function<std::string()>) override {}
};
}  // namespace

// Missing keys keep the member defaults and unknown keys are ignored, so an empty object gives a
// lit, white material with tiling 1, 1. An early return frees the half-filled material, so callers
// never see one.
std::unique_ptr<Material> Material::FromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a material is a JSON object";
        return nullptr;
    }
    auto m = std::make_unique<Material>();
    if (auto it = j.find("shader"); it != j.end()) {
        // A shader that is not a string becomes empty text and ends in the same error as an
        // unknown name.
        std::string s = it->is_string() ? it->get<std::string>() : "";
        if (s == "lit")
            m->shader = ShaderKind::Lit;
        else if (s == "unlit")
            m->shader = ShaderKind::Unlit;
        else if (s == "sky")
            m->shader = ShaderKind::SkyGradient;
        else if (s == "transparent")
            m->shader = ShaderKind::Transparent;
        else {
            error = "shader: expected \"lit\", \"unlit\", \"sky\" or \"transparent\"";
            return nullptr;
        }
    }
    MessageReader reader;
    if (auto it = j.find("colors"); it != j.end()) {
        if (!it->is_object()) {
            error = "colors: expected an object of name: colour";
            return nullptr;
        }
        for (auto& [name, value] : it->items()) {
            Color c;
            reader.path = "colors." + name;
            if (!ReadColor(value, c, reader)) {
                error = reader.message;
                return nullptr;
            }
            m->colors_[name] = c;
        }
    }
    if (auto it = j.find("floats"); it != j.end()) {
        if (!it->is_object()) {
            error = "floats: expected an object of name: number";
            return nullptr;
        }
        for (auto& [name, value] : it->items()) {
            if (!value.is_number()) {
                error = "floats." + name + ": expected a number";
                return nullptr;
            }
            m->floats_[name] = value.get<float>();
        }
    }
    // Pairs each key with the member it fills, so one loop checks all the texture names. A null
    // value counts as absent and leaves the name empty.
    for (auto [key, field] :
         {std::pair{"texture", &m->texture}, std::pair{"steepTexture", &m->steepTexture},
          std::pair{"highTexture", &m->highTexture}, std::pair{"paint1Texture", &m->paint1Texture},
          std::pair{"paint2Texture", &m->paint2Texture}}) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) continue;
        if (!it->is_string()) {
            error = std::string(key) + ": expected a texture name";
            return nullptr;
        }
        *field = it->get<std::string>();
    }
    if (auto it = j.find("tiling"); it != j.end()) {
        reader.path = "tiling";
        // Writes two floats starting at tiling.x, which relies on y lying directly after x in
        // Vector2.
        if (!ReadFloats(*it, &m->tiling.x, 2, reader, "vector2")) {
            error = reader.message;
            return nullptr;
        }
    }
    // Runs after the colours are read, so a colour from the file wins and a loaded material has
    // "_Color" in its map, not just through the fallback.
    if (!m->HasColor("_Color")) m->SetColor("_Color", Color::White());
    return m;
}

std::unique_ptr<Material> Material::Load(const std::string& name, std::string& error) {
    auto path = RenderAssets::Resolve("materials", name, ".json");
    if (!path) {
        error = "no file materials/" + name + ".json";
        return nullptr;
    }
    std::string text;
    if (!assets::ReadFile(*path, text, error)) return nullptr;
    // The false turns exceptions off: bad text gives a discarded value, tested below, instead of a
    // throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "materials/" + name + ".json is not valid JSON";
        return nullptr;
    }
    // FromJson knows no file name, so its message is caught here and prefixed, as in
    // "materials/road.json: floats._Glossiness: expected a number".
    std::string why;
    auto m = FromJson(j, why);
    if (!m) error = "materials/" + name + ".json: " + why;
    return m;
}

void Material::InstallLoader() {
    Assets<Material>::kindName = "material";
    Assets<Material>::SetLoader(
        [](const std::string& name, std::string& error) { return Load(name, error); });
}

}  // namespace eng

namespace eng {
// Scene files name materials; make them resolvable without any set-up call.
[[maybe_unused]] static const bool materialLoaderInstalled = (Material::InstallLoader(), true);
}  // namespace eng
