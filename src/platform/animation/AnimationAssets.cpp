/*
 * Reads animation text files from one folder under a root that can be changed. ReadText takes the
 * listed file whose name matches exactly; a missing file and a failed read both give an empty
 * result, and the missing one names the file and folder in error.
 */
#include "platform/animation/AnimationAssets.h"
#include "platform/core/AssetRoot.h"
#include "platform/device/AssetFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

namespace {
// Filled from AssetRoot on first use, so it is ready even for calls made during static
// initialisation.
std::string& RootSlot() {
    static std::string root = AssetRoot();
    return root;
}
}  // namespace

void AnimationAssets::SetRoot(const std::string& dir) {
    RootSlot() = dir;
}
const std::string& AnimationAssets::Root() {
    return RootSlot();
}

std::optional<std::string> AnimationAssets::ReadText(const std::string& name, const std::string& suffix,
                                                     std::string& error) {
    const fs::path folder = fs::path(Root()) / "animations";
    const std::string wanted = name + suffix;
    // Looked up in the folder's listing: a name is never made into a path of its own.
    for (const std::string& file : assets::ListFolder(folder.string())) {
        if (file != wanted) continue;
        std::string text;
        if (!assets::ReadFile((folder / file).string(), text, error)) return std::nullopt;
        return text;
    }
    error = "no file " + wanted + " in " + folder.string();
    return std::nullopt;
}

}  // namespace eng
