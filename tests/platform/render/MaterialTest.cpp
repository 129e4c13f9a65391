/*
 * Checks how materials are read from JSON, first from text in memory and then from files through
 * the asset lookup. The file tests run in a fixture that points the global asset root at a scratch
 * folder, so materials written there are found by name. The last test points the root at the
 * source tree's assets and loads each listed material.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Reflection.h"
#include "platform/render/Material.h"
#include "platform/render/RenderAssets.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

nlohmann::json J(const char* text) {
    return nlohmann::json::parse(text);
}

TEST(Material, ReadsShaderColoursFloatsAndTexture) {
    std::string error;
    auto m = Material::FromJson(
        J(R"({"shader": "sky", "colors": {"_SkyTint": [0.1, 0.2, 0.3], "_GroundColor": "#FF000080"},
                                     "floats": {"_Rotation": 45}, "texture": "road", "tiling": [4, 2]})"),
        error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->shader, ShaderKind::SkyGradient);
    // Three components are enough: alpha comes out as 1.
    EXPECT_EQ(m->GetColor("_SkyTint"), Color(0.1f, 0.2f, 0.3f, 1));
    // The last hex pair is alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(m->GetColor("_GroundColor").a, 128.f / 255.f, 1e-6f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Rotation"), 45);
    EXPECT_EQ(m->texture, "road");
    EXPECT_EQ(m->tiling, Vector2(4, 2));
    EXPECT_EQ(m->color(), Color::White());  // "_Color" defaults to white
}

TEST(Material, BrokenDefinitionsNameTheirFault) {
    struct Case {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"([1, 2])", "JSON object"},
        {R"({"shader": "glossy"})", "shader"},
        {R"({"colors": {"_Color": [1, "x", 0]}})", "colors._Color"},
        {R"({"colors": 3})", "colors"},
        {R"({"floats": {"_Rotation": "fast"}})", "floats._Rotation"},
        {R"({"texture": 7})", "texture"},
        {R"({"tiling": [1]})", "tiling"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Material::FromJson(J(c.json), error)) << c.json;
        // For a bad entry inside a group the message must carry the dotted path, such as
        // colors._Color, not just the group.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
    }
}

class MaterialFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("sr_materials_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "materials");
        // Must be read before SetRoot replaces it, since TearDown puts it back.
        previous_ = RenderAssets::Root();
        RenderAssets::SetRoot(dir_.string());
        Material::InstallLoader();
    }
    void TearDown() override {
        RenderAssets::SetRoot(previous_);
        Assets<Material>::Clear();
        fs::remove_all(dir_);
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test looks the material up.
        std::ofstream(dir_ / "materials" / name) << text;
    }
    fs::path dir_;
    std::string previous_;
};

TEST_F(MaterialFiles, LoadsOnDemandAndSharesOneInstance) {
    Write("DaySky.json", R"({"shader": "sky", "floats": {"_Rotation": 0}})");
    Material* a = Assets<Material>::Find("DaySky");
    ASSERT_TRUE(a);
    a->SetFloat("_Rotation", 30);  // the menu turns the sky; every user sees it
    // The file says 0, so 30 can only come from the instance changed above, not from a second
    // load.
    EXPECT_FLOAT_EQ(AssetRef<Material>("DaySky")->GetFloat("_Rotation"), 30);
}

TEST_F(MaterialFiles, BrokenOrUnlistedNamesFailWithAReason) {
    Write("Broken.json", "{ not json");
    fs::create_directories(dir_ / "secret");
    // This file is valid and sits exactly where materials/../secret/x.json would lead, so the
    // failed lookup below can't be blamed on a missing or broken file.
    std::ofstream(dir_ / "secret" / "x.json") << R"({"shader": "lit"})";
    EXPECT_FALSE(Assets<Material>::Find("Broken"));
    EXPECT_NE(Assets<Material>::Error("Broken").find("not valid JSON"), std::string::npos);
    // Names are looked up in the folder's listing, never joined into a path.
    EXPECT_FALSE(Assets<Material>::Find("../secret/x"));
    EXPECT_FALSE(Assets<Material>::Find("Missing"));
    EXPECT_NE(Assets<Material>::Error("Missing").find("materials/Missing.json"), std::string::npos);
}

TEST(Material, EveryShippedMaterialLoads) {
    RenderAssets::SetRoot(std::string(SR_SOURCE_DIR) + "/assets");
    auto names = RenderAssets::List("materials", ".json");
    // With an empty listing the loop below would pass without checking anything.
    ASSERT_FALSE(names.empty());
    for (auto& n : names) {
        std::string error;
        EXPECT_TRUE(Material::Load(n, error)) << error;
    }
}

}  // namespace
