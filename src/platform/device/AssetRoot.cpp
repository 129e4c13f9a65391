/*
 * Picks the folder that assets are read from: an override, then the installed layout beside the
 * executable, then the working directory, and last a fixed fallback that is not checked.
 * ChooseAssetRoot works from its arguments and the file system, and AssetRoot feeds it the values
 * of the running process.
 */
#include "platform/device/AssetRoot.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace eng {

namespace {
bool HasScenes(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "scenes", ec);
}
}  // namespace

std::string ChooseAssetRoot(const char* overrideDir, const std::string& executable,
                            const std::string& workingDir) {
    std::error_code ec;
    // An override needs only to be a directory, with or without scenes; otherwise it is passed
    // over.
    if (overrideDir && *overrideDir && fs::is_directory(overrideDir, ec)) return overrideDir;
    if (!executable.empty()) {
        // For example, /opt/x/bin/game leads to /opt/x/share/games/supplyrun/assets.
        const fs::path installed =
            fs::path(executable).parent_path().parent_path() / "share" / "games" / "supplyrun" / "assets";
        if (HasScenes(installed)) return fs::weakly_canonical(installed, ec).string();
    }
    if (!workingDir.empty() && HasScenes(fs::path(workingDir) / "assets"))
        return (fs::path(workingDir) / "assets").string();
#ifdef SR_SOURCE_DIR
    return std::string(SR_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}

const std::string& AssetRoot() {
    // Chosen once, so later changes to the environment or working directory have no effect.
    static const std::string root = [] {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        const fs::path cwd = fs::current_path(ec);
        return ChooseAssetRoot(std::getenv("SUPPLYRUN_ASSETS"), ec ? std::string() : exe.string(),
                               cwd.string());
    }();
    return root;
}

}  // namespace eng
