#pragma once
// Where animation clips and animator controllers live: assets/animations/<name>.anim.json and
// assets/animations/<name>.controller.json. A name from scene data is looked up in the
// folder's listing, never joined into a path, so "../x" can only fail to resolve.
#include <optional>
#include <string>

namespace eng {

class AnimationAssets {
  public:
    // The assets folder (holding animations/). Defaults to ./assets when there is one, else the
    // source tree's.
    static void SetRoot(const std::string& dir);
    static const std::string& Root();

    // The text of <root>/animations/<name><suffix>, or nothing with a reason in error.
    static std::optional<std::string> ReadText(const std::string& name, const std::string& suffix,
                                               std::string& error);
};

}  // namespace eng
