#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/device/AssetRoot.h"

namespace fs = std::filesystem;

namespace {

struct Tree {
    fs::path top = fs::temp_directory_path() / ("sr_assetroot_" + std::to_string(::getpid()));
    Tree() {
        fs::remove_all(top);
        fs::create_directories(top / "usr/games");
        fs::create_directories(top / "usr/share/games/supplyrun/assets/scenes");
        fs::create_directories(top / "work/assets/scenes");
        fs::create_directories(top / "override");
        fs::create_directories(top / "empty/assets");  // no scenes: not an asset folder
    }
    ~Tree() { fs::remove_all(top); }
    std::string operator()(const char* rel) const { return (top / rel).string(); }
};

}  // namespace

TEST(AssetRoot, OverrideThenInstalledPrefixThenWorkingFolderThenSourceTree) {
    Tree t;
    const std::string exe = t("usr/games/supplyrun");
    const std::string source = std::string(SR_SOURCE_DIR) + "/assets";
    EXPECT_EQ(eng::ChooseAssetRoot(t("override").c_str(), exe, t("work")), t("override"));
    // An override that names no folder is ignored rather than trusted.
    EXPECT_EQ(eng::ChooseAssetRoot(t("missing").c_str(), exe, t("work")),
              t("usr/share/games/supplyrun/assets"));
    // The installed game finds its data by its own place, whatever the working folder.
    EXPECT_EQ(eng::ChooseAssetRoot(nullptr, exe, t("empty")), t("usr/share/games/supplyrun/assets"));
    EXPECT_EQ(eng::ChooseAssetRoot(nullptr, t("elsewhere/supplyrun"), t("work")), t("work/assets"));
    EXPECT_EQ(eng::ChooseAssetRoot("", t("elsewhere/supplyrun"), t("empty")), source);
    EXPECT_EQ(eng::ChooseAssetRoot(nullptr, "", ""), source);
}
