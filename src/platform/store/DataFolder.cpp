/*
 * Picks the folder for the game's files and creates it. DataFolder passes the override and the
 * environment to ResolveDataFolder, which reads neither variable itself.
 */
#include "platform/store/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace eng {
namespace {
std::string& Override() {
    static std::string dir;
    return dir;
}
}  // namespace

std::string ResolveDataFolder(const std::string& override, const char* xdgDataHome, const char* home) {
    if (!override.empty()) return override;
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return (std::filesystem::path(xdgDataHome) / "supplyrun").string();
    std::filesystem::path homeDir;
    if (home && home[0])
        homeDir = home;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0])
        homeDir = pw->pw_dir;
    else {
        // With neither HOME nor a password entry, the working directory stands in; if that fails
        // too, the path is empty and the result relative.
        std::error_code ec;
        homeDir = std::filesystem::current_path(ec);
    }
    return (homeDir / ".local/share/supplyrun").string();
}

void SetDataFolderOverride(const std::string& dir) {
    Override() = dir;
}

std::string DataFolder() {
    std::string dir = ResolveDataFolder(Override(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    std::error_code ec;
    // A folder that already exists is no error, and after a failure the path is still returned.
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Error("data folder: cannot create " + dir + " (" + ec.message() + ")");
    return dir;
}

}  // namespace eng
