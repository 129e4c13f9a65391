#pragma once
// The scenes the game can load: a name and a build index each, with aliases. Only names in
// this list can be loaded; a name from anywhere else (a stored "NextScene", a command line)
// is looked up here and never turned into a path.
//
// The game's list is data, assets/scenes/BuildList.json, read when the scene manager starts:
//   {"scenes": [{"name": "Splash"}, {"name": "GamePlay", "aliases": ["Gameplay"]}, ...]}
// The build index is the place in the array.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SceneCatalog;

struct BuildScene {
    std::string name;                  // also the file: assets/scenes/<name>.json
    std::vector<std::string> aliases;  // other names that load the same scene
};

class BuildList {
  public:
    BuildList() = default;
    // Names and aliases are letters, digits, '_' and '-', unique across the list; entries that
    // break this are dropped with a log line.
    explicit BuildList(std::vector<BuildScene> scenes);

    // Reads a list file's text. Every fault is an error (and the list is refused): a broken
    // document, an unknown key, a bad or repeated name.
    static std::optional<BuildList> Parse(std::string_view text, const std::string& label,
                                          std::vector<std::string>& errors);
    // The list of a catalog's assets folder (BuildList.json in its scenes folder).
    static std::optional<BuildList> Load(const SceneCatalog& catalog, std::vector<std::string>& errors);

    // Build index of a name or alias (exact, case-sensitive), -1 when it is not in the list.
    int IndexOf(std::string_view name) const;
    // The scene's own name, or empty when the index is out of range.
    const std::string& NameAt(int index) const;
    int Count() const { return int(scenes_.size()); }
    const std::vector<BuildScene>& Scenes() const { return scenes_; }

    static bool ValidName(std::string_view name);

  private:
    std::vector<BuildScene> scenes_;
};

}  // namespace eng
