#pragma once
// Where scene and prefab texts come from: the files under the assets folder
// (assets/scenes/<Name>.json, assets/prefabs/<name>.json), or texts given in memory (tests,
// tools), which win over files of the same name. A name is looked up among the files that are
// there; no path is ever built from a name a caller passes, so no name reaches outside the
// two folders.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct SceneText {
    std::string label;  // names the file in messages ("assets/scenes/Splash.json")
    std::string text;
};

class SceneCatalog {
  public:
    explicit SceneCatalog(std::string assetsDir = DefaultAssetsDir());

    // "assets" when the working directory has one, else the source tree's.
    static std::string DefaultAssetsDir();
    const std::string& AssetsDir() const { return assetsDir_; }
    void SetAssetsDir(std::string dir);

    void AddScene(std::string name, std::string text);
    void AddPrefab(std::string name, std::string text);

    // The text of the scene or prefab of that name; nothing (and a message) when there is none
    // or it cannot be read.
    std::optional<SceneText> Scene(std::string_view name, std::string& error) const;
    std::optional<SceneText> Prefab(std::string_view name, std::string& error) const;
    bool HasScene(std::string_view name) const;
    // The build list: the scenes folder's BuildList.json (never a scene), or a text given in
    // memory.
    std::optional<SceneText> BuildListText(std::string& error) const;
    void SetBuildListText(std::string text) { memoryBuildList_ = std::move(text); }
    static constexpr const char* kBuildListName = "BuildList";

    // Paths of every scene and prefab file, sorted (for the validator).
    std::vector<std::string> SceneFiles() const;
    std::vector<std::string> PrefabFiles() const;

    // Reads a file of at most the size a scene may have.
    static std::optional<std::string> ReadFile(const std::string& path, std::string& error);

  private:
    using Listing = std::map<std::string, std::string, std::less<>>;  // name -> path
    std::optional<SceneText> Get(const std::map<std::string, std::string, std::less<>>& memory,
                                 Listing& files, const char* folder, std::string_view name,
                                 std::string& error) const;
    Listing List(const char* folder) const;

    std::string assetsDir_;
    std::map<std::string, std::string, std::less<>> memoryScenes_, memoryPrefabs_;
    std::optional<std::string> memoryBuildList_;
    mutable Listing sceneFiles_, prefabFiles_;
};

}  // namespace eng
