/*
 * Checks where the data folder is placed and that asking for it creates it. The choice is tested
 * through a call that takes all its inputs as arguments, so no environment variable has to be
 * changed. The creation test instead goes through shared state: the override must be set before
 * the folder is asked for, and it is cleared afterwards so that later tests do not inherit it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/store/DataFolder.h"

namespace {

TEST(DataFolderTest, OverrideThenXdgThenHome) {
    struct Row {
        const char* override;
        const char* xdg;
        const char* home;
        const char* expected;
    } rows[] = {
        {"/data/dir", "/xdg", "/home/p", "/data/dir"},
        {"", "/xdg", "/home/p", "/xdg/supplyrun"},
        {"", nullptr, "/home/p", "/home/p/.local/share/supplyrun"},
        {"", "", "/home/p", "/home/p/.local/share/supplyrun"},
        {"", "relative/xdg", "/home/p", "/home/p/.local/share/supplyrun"},  // relative values are ignored
    };
    for (const Row& r : rows) EXPECT_EQ(eng::ResolveDataFolder(r.override, r.xdg, r.home), r.expected);
    // No HOME: the account's home folder from the user database, never an empty path.
    EXPECT_NE(eng::ResolveDataFolder("", nullptr, nullptr).find("/.local/share/supplyrun"),
              std::string::npos);
}

TEST(DataFolderTest, IsCreatedWhenMissing) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / ("sr-datafolder-" + std::to_string(getpid())) / "a" / "b";
    // Two levels above "b" is the folder named after the process, so "a" and "b" are both missing
    // and nested creation is tested.
    fs::remove_all(dir.parent_path().parent_path());
    eng::SetDataFolderOverride(dir.string());
    EXPECT_EQ(eng::DataFolder(), dir.string());
    EXPECT_TRUE(fs::is_directory(dir));
    eng::SetDataFolderOverride("");
    fs::remove_all(dir.parent_path().parent_path());
}

}  // namespace
