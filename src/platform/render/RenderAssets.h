#pragma once
// Where the renderer finds its named files: materials (assets/materials/NAME.json) and
// textures and sprites (assets/textures/NAME.png). A name from scene data is looked up in the
// folder's listing, never joined into a path, so "../x" or "/etc/x" can only fail to resolve.
#include <optional>
#include <string>
#include <vector>

namespace eng {

class RenderAssets {
  public:
    // The assets folder (holding materials/ and textures/): ./assets when it has materials,
    // else the source tree's.
    static void SetRoot(const std::string& dir);
    static const std::string& Root();

    // Full path of the file "<name><extension>" listed in <root>/<folder>, or nothing.
    static std::optional<std::string> Resolve(const std::string& folder, const std::string& name,
                                              const std::string& extension);
    // The names (without extension) listed in <root>/<folder>.
    static std::vector<std::string> List(const std::string& folder, const std::string& extension);
};

}  // namespace eng
