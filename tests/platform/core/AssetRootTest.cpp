/*
 * Builds small install layouts in a temporary folder and checks which assets folder is found for
 * an executable in each. An assets folder beside the program and the share folders of two install
 * layouts are tried, then the fallback source folder. The last part moves the current folder and
 * checks that the root ignores it.
 */
#include "platform/core/AssetRoot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/scene/SceneCatalog.h"

namespace fs = std::filesystem;

TEST(AssetRoot, FoundFromTheExecutableNeverTheCurrentFolder) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("sr-assetroot-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "unpacked" / "assets" / "scenes");
    fs::create_directories(dir / "prefix" / "bin");
    fs::create_directories(dir / "prefix" / "share" / "supplyrun" / "assets" / "scenes");
    fs::create_directories(dir / "usr" / "games");
    fs::create_directories(dir / "usr" / "share" / "games" / "supplyrun" / "assets" / "scenes");
    fs::create_directories(dir / "bare");
    // No executable is created; its path alone decides the result.
    EXPECT_EQ(eng::FindAssetRoot((dir / "unpacked" / "supplyrun").string(), "/src"),
              (dir / "unpacked" / "assets").string());
    EXPECT_EQ(eng::FindAssetRoot((dir / "prefix" / "bin" / "supplyrun").string(), "/src"),
              (dir / "prefix" / "share" / "supplyrun" / "assets").string());
    // The Debian package's layout: /usr/games/supplyrun with /usr/share/games/supplyrun.
    EXPECT_EQ(eng::FindAssetRoot((dir / "usr" / "games" / "supplyrun").string(), "/src"),
              (dir / "usr" / "share" / "games" / "supplyrun" / "assets").string());
    // Nothing in this layout matches, so the second argument with /assets added is returned
    // unchecked.
    EXPECT_EQ(eng::FindAssetRoot((dir / "bare" / "supplyrun").string(), "/src"), "/src/assets");

    // Every kind reads the one root, whatever the current folder holds.
    const fs::path before = fs::current_path();
    // This folder has an assets folder of its own, which a relative lookup would pick up.
    fs::current_path(dir / "unpacked");
    EXPECT_EQ(eng::SceneCatalog::DefaultAssetsDir(), eng::AssetRoot());
    EXPECT_NE(eng::AssetRoot(), "assets");
    // Restored first, so the process is not left in a deleted folder.
    fs::current_path(before);
    fs::remove_all(dir);
}
