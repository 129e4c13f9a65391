/*
 * Finds scene, prefab and build list texts by name and returns them with a label for messages.
 * Scene and Prefab both go through Get, which tries the in-memory texts, then a cached folder
 * listing, then a fresh listing before it reports an error. The listings are mutable members, so
 * const lookups refresh them. SceneFiles and PrefabFiles skip the cache and list the folder anew.
 */
#include "platform/scene/SceneCatalog.h"

#include "platform/core/AssetRoot.h"

#include <algorithm>
#include <filesystem>

#include "platform/device/AssetFiles.h"
#include "platform/scene/JsonText.h"

namespace fs = std::filesystem;

namespace eng {

SceneCatalog::SceneCatalog(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

std::string SceneCatalog::DefaultAssetsDir() {
    return AssetRoot();
}

// The cached listings hold paths under the old folder, so they must go with it. Texts given in
// memory do not depend on the folder and stay.
void SceneCatalog::SetAssetsDir(std::string dir) {
    assetsDir_ = std::move(dir);
    sceneFiles_.clear();
    prefabFiles_.clear();
}

void SceneCatalog::AddScene(std::string name, std::string text) {
    memoryScenes_[std::move(name)] = std::move(text);
}
void SceneCatalog::AddPrefab(std::string name, std::string text) {
    memoryPrefabs_[std::move(name)] = std::move(text);
}

SceneCatalog::Listing SceneCatalog::List(const char* folder) const {
    Listing out;
    for (const std::string& file : assets::ListFolder(assetsDir_ + "/" + folder)) {
        const fs::path p(file);
        if (p.extension() != ".json") continue;
        // The build list sits in the scenes folder but is not a scene. A prefab of the same name
        // is still listed.
        if (std::string_view(folder) == "scenes" && p.stem() == kBuildListName) continue;
        // With the folder "assets", the file "Splash.json" in "scenes" becomes the entry "Splash"
        // -> "assets/scenes/Splash.json".
        out[p.stem().string()] = assetsDir_ + "/" + folder + "/" + file;
    }
    return out;
}

std::optional<SceneText> SceneCatalog::Get(const std::map<std::string, std::string, std::less<>>& memory,
                                           Listing& files, const char* folder, std::string_view name,
                                           std::string& error) const {
    if (auto it = memory.find(name); it != memory.end())
        return SceneText{std::string(folder) + "/" + it->first + ".json", it->second};
    auto it = files.find(name);
    if (it == files.end()) {
        files = List(folder);  // a file may have been added since the last look
        it = files.find(name);
    }
    if (it == files.end()) {
        error = "no file for '" + std::string(name) + "' in " + assetsDir_ + "/" + folder;
        return std::nullopt;
    }
    // A cached path may belong to a file deleted since the listing; the read then fails and its
    // message goes to the caller.
    auto text = ReadFile(it->second, error);
    if (!text) return std::nullopt;
    return SceneText{it->second, std::move(*text)};
}

std::optional<SceneText> SceneCatalog::Scene(std::string_view name, std::string& error) const {
    return Get(memoryScenes_, sceneFiles_, "scenes", name, error);
}

std::optional<SceneText> SceneCatalog::Prefab(std::string_view name, std::string& error) const {
    return Get(memoryPrefabs_, prefabFiles_, "prefabs", name, error);
}

bool SceneCatalog::HasScene(std::string_view name) const {
    if (memoryScenes_.count(name)) return true;
    // A name not in the cache costs a folder scan at each call, which is how a newly added file is
    // noticed.
    if (!sceneFiles_.count(name)) sceneFiles_ = List("scenes");
    return sceneFiles_.count(name) > 0;
}

std::optional<SceneText> SceneCatalog::BuildListText(std::string& error) const {
    if (memoryBuildList_)
        return SceneText{std::string("scenes/") + kBuildListName + ".json", *memoryBuildList_};
    const std::string path = assetsDir_ + "/scenes/" + kBuildListName + ".json";
    auto text = ReadFile(path, error);
    if (!text) return std::nullopt;
    return SceneText{path, std::move(*text)};
}

static std::vector<std::string> Paths(const std::map<std::string, std::string, std::less<>>& listing) {
    std::vector<std::string> v;
    for (auto& [name, path] : listing) v.push_back(path);
    // The map is in name order, which can differ from path order: "a" comes before "a-b", but
    // "a-b.json" comes before "a.json".
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<std::string> SceneCatalog::SceneFiles() const {
    return Paths(List("scenes"));
}
std::vector<std::string> SceneCatalog::PrefabFiles() const {
    return Paths(List("prefabs"));
}

std::optional<std::string> SceneCatalog::ReadFile(const std::string& path, std::string& error) {
    std::string text;
    // The cap is the parser's own limit, so a text too big to parse is not read in the first
    // place.
    if (!assets::ReadFile(path, text, error, kMaxJsonBytes)) return std::nullopt;
    return text;
}

}  // namespace eng
