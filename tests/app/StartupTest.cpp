/*
 * Starts app::Startup on a temporary folder and checks the log, the saved values and the store
 * that eng::Prefs reaches through its static calls. The lifetime of the Startup object drives both
 * tests: its store is current while it lives, and inner blocks end it at a chosen point. One test
 * opens the folder twice in sequence, the other while the first copy is still alive.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/Startup.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Prefs.h"

namespace {

TEST(StartupTest, OpensTheLogAndTheStoreInTheDataFolder) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / ("sr-startup-" + std::to_string(getpid()));
    fs::remove_all(dir);
    app::Options options;
    // The folder was just removed, so neither it nor its "data" child exists when the start-up
    // begins.
    options.dataDir = (dir / "data").string();
    {
        app::Startup startup(options);
        EXPECT_TRUE(startup.store().OnDisk());
        EXPECT_EQ(&eng::Prefs::Current(), &startup.store());
        eng::Prefs::SetInt("XP", 2300);
        eng::Log::Info("startup-test line");
    }
    EXPECT_NE(&eng::Prefs::Current(), nullptr);
    EXPECT_FALSE(eng::Prefs::HasKey("XP")) << "the store is uninstalled with the start-up";
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.db"));
    std::ifstream log(dir / "data" / "supplyrun.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("startup-test line"), std::string::npos);
    {
        // The first store is gone by now, so 2300 can only come from what was saved in the folder.
        app::Startup again(options);
        EXPECT_EQ(eng::Prefs::GetInt("XP"), 2300);
    }
    eng::SetDataFolderOverride("");
    fs::remove_all(dir);
}

TEST(StartupTest, ASecondCopyOnTheSameFolderShowsTheProgressAndSaysItCannotSave) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / ("sr-startup-two-" + std::to_string(getpid()));
    fs::remove_all(dir);
    app::Options options;
    options.dataDir = dir.string();
    {
        app::Startup first(options);
        eng::Prefs::SetInt("XP", 2000);
        eng::LogCapture log;
        {
            // The first copy is still alive and holds the folder. The second can read its 2000 but
            // is not on disk, and the notice is taken while the second store is the current one.
            app::Startup second(options);
            EXPECT_FALSE(second.store().OnDisk());
            EXPECT_EQ(eng::Prefs::GetInt("XP"), 2000);
            EXPECT_EQ(eng::Prefs::TakeSaveNotice(),
                      "Progress cannot be saved: another copy of the game is running.");
            EXPECT_TRUE(
                log.Contains("progress cannot be saved this run: another copy of the game is running"));
        }
        // This asks the first store directly, after the second has ended, so a notice meant for
        // the second copy would show up here if it had leaked.
        EXPECT_TRUE(first.store().TakeSaveNotice().empty()) << "the first copy saves as before";
    }
    eng::SetDataFolderOverride("");
    fs::remove_all(dir);
}

}  // namespace
