#pragma once
// The scenes the game can load: a name and a build index each, with aliases. Only names in
// this list can be loaded; a name from anywhere else (a stored "NextScene", a command line)
// is looked up here and never turned into a path.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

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

    // The game's list: 0 "Splash", 1 "MenuLoading" (leads to the main menu), 2 "MainMenu",
    // 3 "GamePlay" (also "Gameplay"), 4 "LevelSelection", 5 "Empty".
    static BuildList Default();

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
