#include "platform/animation/AnimationAssets.h"
#include "platform/core/AssetRoot.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

namespace {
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
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        error = "cannot list " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->path().filename().string() != wanted) continue;
        std::ifstream in(it->path(), std::ios::binary);
        if (!in) {
            error = "cannot read " + it->path().string();
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    error = "no file " + wanted + " in " + folder.string();
    return std::nullopt;
}

}  // namespace eng
