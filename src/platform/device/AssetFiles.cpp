#include "platform/device/AssetFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace eng::assets {

bool ReadFile(const std::string& path, std::string& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    // In blocks: a character at a time costs more than parsing the scene files it reads.
    out.clear();
    char block[1 << 16];
    while (in.read(block, sizeof block) || in.gcount() > 0) out.append(block, size_t(in.gcount()));
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    return true;
}

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace eng::assets
