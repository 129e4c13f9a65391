#include "platform/render/RenderAssets.h"
#include "platform/core/AssetRoot.h"

#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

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
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(RootDir()) / folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        fs::path p = it->path();
        if (p.extension() == extension) names.push_back(p.stem().string());
    }
    return names;
}

std::optional<std::string> RenderAssets::Resolve(const std::string& folder, const std::string& name,
                                                 const std::string& extension) {
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(RootDir()) / folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        fs::path p = it->path();
        if (p.extension() == extension && p.stem().string() == name && it->is_regular_file(ec))
            return p.string();
    }
    return std::nullopt;
}

}  // namespace eng
