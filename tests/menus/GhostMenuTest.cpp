// The ghost in the menus: its switch in the settings panel, the best times in the level
// selection.
#include <filesystem>

#include "MenuFixture.h"
#include "core/PrefKeys.h"
#include "level/GhostRun.h"
#include "menus/level_selection/BestTimes.h"
#include "platform/store/DataFolder.h"

namespace {

namespace fs = std::filesystem;

// The folder name carries the process id, so test processes running side by side do not share
// saved runs. Tests inside one process do share the path, which is why the folder is removed both
// before and after each of them.
class GhostMenuTest : public MenuFixture {
  protected:
    fs::path dir = fs::temp_directory_path() / ("sr_ghostmenu_" + std::to_string(::getpid()));
    void SetUp() override {
        MenuFixture::SetUp();
        fs::remove_all(dir);
        eng::SetDataFolderOverride(dir.string());
    }
    void TearDown() override {
        eng::SetDataFolderOverride("");
        fs::remove_all(dir);
        MenuFixture::TearDown();
    }
};

TEST_F(GhostMenuTest, TheSettingsSwitchTurnsTheGhostOffAndOn) {
    LoadMenu();
    ASSERT_TRUE(Click("SettingButtonClicked"));
    // The parent's name is compared too, since a button called "On" or "Off" could sit in another
    // row. A missing button also gives false, so the EXPECT_TRUE on the same name is what proves
    // that the row exists.
    auto shown = [&](const char* name) {
        for (eng::Button* b : e.FindObjectsOfType<eng::Button>())
            if (b->gameObject().Name() == name && b->transform().Parent() &&
                b->transform().Parent()->gameObject().Name() == "Ghost of best runRow")
                return b->gameObject().ActiveInHierarchy();
        return false;
    };
    EXPECT_TRUE(shown("On"));
    ASSERT_TRUE(Click("GhostFunction"));
    EXPECT_EQ(PrefKeys::Ghost.Get(), 0);
    EXPECT_TRUE(shown("Off"));
    EXPECT_FALSE(shown("On"));
    ASSERT_TRUE(Click("GhostFunction"));
    EXPECT_EQ(PrefKeys::Ghost.Get(), 1);
    EXPECT_TRUE(shown("On"));
}

TEST_F(GhostMenuTest, EachLevelWithABestRunShowsItsTime) {
    GhostRun run;
    run.level = 2;
    // 83.44 seconds are 1 minute and 23.44 seconds, shown to a tenth as "1:23.4". Level 2 has
    // index 1 in the list, and level 1 at index 0 has no run, so its text stays empty.
    run.seconds = 83.44f;
    run.path.push_back({0, {0, 0, 0}, {1, 0, 0, 0}});
    ASSERT_TRUE(run.Save());
    eng::Prefs::SetInt("TotalLevelsUnlocked", 3);
    for (const char* scene : {"MainMenu", "LevelSelection"}) {
        SCOPED_TRACE(scene);
        LoadScene(scene);
        const BestTimes* times = e.FindObjectOfType<BestTimes>(true);
        ASSERT_NE(times, nullptr);
        ASSERT_EQ(times->times.size(), 10u);
        EXPECT_EQ(TextOf(times->times[0]), "");
        EXPECT_EQ(TextOf(times->times[1]), "BEST 1:23.4");
    }
}

}  // namespace
