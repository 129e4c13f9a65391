/*
 * Picks the assets folder by trying places beside the executable in order, then the source tree,
 * and keeps the answer for the rest of the run.
 */
#include "platform/core/AssetRoot.h"

#include <unistd.h>

#include <filesystem>

namespace eng {

namespace fs = std::filesystem;

std::string FindAssetRoot(const std::string& executable, const std::string& sourceTree) {
    std::error_code ec;
    if (!executable.empty()) {
        const fs::path dir = fs::path(executable).parent_path();
        for (const fs::path& candidate :
             {dir / "assets", dir / ".." / "share" / "games" / "supplyrun" / "assets",
              dir / ".." / "share" / "supplyrun" / "assets"})
            if (fs::is_directory(candidate / "scenes", ec))
                return fs::weakly_canonical(candidate, ec).string();
    }
    // Neither fallback is checked, so the returned path may not exist.
    if (!sourceTree.empty()) return (fs::path(sourceTree) / "assets").string();
    return executable.empty() ? "assets" : (fs::path(executable).parent_path() / "assets").string();
}

const std::string& AssetRoot() {
    // Worked out on the first call only; an unreadable link counts as an empty executable path.
    static const std::string root = [] {
        std::error_code ec;
        const std::string exe = fs::read_symlink("/proc/self/exe", ec).string();
#ifdef SR_SOURCE_DIR
        return FindAssetRoot(ec ? std::string() : exe, SR_SOURCE_DIR);
#else
        return FindAssetRoot(ec ? std::string() : exe, "");
#endif
    }();
    return root;
}

}  // namespace eng
