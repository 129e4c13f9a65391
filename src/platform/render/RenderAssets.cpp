/*
 * Turns asset names into paths by comparing them with folder listings under one process-wide root.
 * List and Resolve share that root and ask for the listing on each call. SetRoot therefore affects
 * later lookups, not paths already returned.
 */
#include "platform/render/RenderAssets.h"
#include "platform/core/AssetRoot.h"
#include "platform/device/AssetFiles.h"

#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

// The default root is computed once, on first use, so it is ready even for calls during static
// initialisation.
static std::string& RootDir() {
    static std::string root = AssetRoot();
    return root;
}

void RenderAssets::SetRoot(const std::string& dir) {
    RootDir() = dir;
}
const std::string& RenderAssets::Root() {
    return RootDir();
}

std::vector<std::string> RenderAssets::List(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    for (const std::string& file : assets::ListFolder(RootDir() + "/" + folder)) {
        const fs::path p(file);
        if (p.extension() == extension) names.push_back(p.stem().string());
    }
    return names;
}

std::optional<std::string> RenderAssets::Resolve(const std::string& folder, const std::string& name,
                                                 const std::string& extension) {
    if (name.empty()) return std::nullopt;
    for (const std::string& file : assets::ListFolder(RootDir() + "/" + folder)) {
        const fs::path p(file);
        // The extension includes its dot: "a.b.png" matches name "a.b" with ".png".
        if (p.extension() == extension && p.stem().string() == name)
            return RootDir() + "/" + folder + "/" + file;
    }
    return std::nullopt;
}

}  // namespace eng
