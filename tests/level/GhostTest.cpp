// The best run of a level: kept only when it beats the one kept, a bad file ignored with a log
// line, and driven again in the real gameplay scene by a copy that touches nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LevelFixture.h"
#include "core/PrefKeys.h"
#include "level/GhostCar.h"
#include "level/GhostRun.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/DataFolder.h"

namespace {

namespace fs = std::filesystem;

// A data folder of the test's own for as long as it lives.
struct TempDataFolder {
    fs::path dir = fs::temp_directory_path() / ("sr_ghost_" + std::to_string(::getpid()));
    TempDataFolder() {
        fs::remove_all(dir);
        eng::SetDataFolderOverride(dir.string());
    }
    ~TempDataFolder() {
        eng::SetDataFolderOverride("");
        fs::remove_all(dir);
    }
};

GhostRun Straight(int level, float seconds, eng::Vector3 from) {
    GhostRun r;
    r.level = level;
    r.seconds = seconds;
    for (int i = 0; i <= 10; ++i)
        r.path.push_back({seconds * float(i) / 10, from + eng::Vector3(0, 0, float(i) * 10), {1, 0, 0, 0}});
    return r;
}

TEST(GhostRun, OnlyAFasterRunReplacesTheKeptOne) {
    TempDataFolder data;
    EXPECT_FALSE(GhostRun::Load(3));
    EXPECT_TRUE(Straight(3, 60, {}).KeepIfBest());
    EXPECT_FALSE(Straight(3, 61, {}).KeepIfBest());
    EXPECT_TRUE(Straight(3, 50.25f, {}).KeepIfBest());
    const auto kept = GhostRun::Load(3);
    ASSERT_TRUE(kept);
    EXPECT_FLOAT_EQ(kept->seconds, 50.25f);
    EXPECT_EQ(kept->path.size(), 11u);
    EXPECT_EQ(GhostRun::Format(kept->seconds), "0:50.3");
    EXPECT_EQ(GhostRun::Format(125.04f), "2:05.0");
    // Between samples the pose is interpolated; past the ends it holds.
    EXPECT_FLOAT_EQ(kept->At(kept->seconds * 0.25f).position.z, 25.f);
    EXPECT_FLOAT_EQ(kept->At(-1).position.z, 0.f);
    EXPECT_FLOAT_EQ(kept->At(1000).position.z, 100.f);
    EXPECT_FALSE(fs::exists(GhostRun::FileFor(3) + ".tmp"));
}

TEST(GhostRun, ABadFileIsIgnoredWithALogLine) {
    TempDataFolder data;
    ASSERT_TRUE(Straight(2, 40, {}).Save());
    std::ifstream in(GhostRun::FileFor(2), std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not a ghost", "PNG" + good.substr(3)},
        {"cut short", good.substr(0, good.size() - 5)},
        {"another level", good.substr(0, 8) + std::string("\x07\0\0\0", 4) + good.substr(12)},
        {"a bad sample", good.substr(0, 24) + std::string("\x00\x00\xc0\x7f", 4) + good.substr(28)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        std::ofstream(GhostRun::FileFor(2), std::ios::binary | std::ios::trunc) << bytes;
        eng::LogCapture log;
        EXPECT_FALSE(GhostRun::Load(2));
        EXPECT_TRUE(log.Contains("ghost: " + GhostRun::FileFor(2) + " ignored")) << what;
        // A kept run that cannot be read gives way to the next completed one.
        EXPECT_TRUE(Straight(2, 45, {}).KeepIfBest());
    }
}

class GhostCarTest : public LevelFixture {
  protected:
    TempDataFolder data;
    GhostCar& Car() { return *e.FindObjectOfType<GhostCar>(); }
};

TEST_F(GhostCarTest, TheBestRunDrivesOnTheLevelClockAndTouchesNothing) {
    Load(1);
    const eng::Vector3 spawn = gs().BUS->transform().Position();
    ASSERT_TRUE(Straight(1, 20, spawn + eng::Vector3(4, 0, 0)).Save());
    Load(1);
    e.Frame(0.02f);
    ASSERT_TRUE(Car().Showing());
    eng::GameObject* body = e.Find("GhostBody");
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->GetComponentsInChildren<eng::MeshRenderer>().size(), 3u);
    EXPECT_TRUE(body->GetComponentsInChildren<eng::Collider>(true).empty());
    EXPECT_TRUE(body->GetComponentsInChildren<eng::Rigidbody>(true).empty());
    // The objective is still up: the clock and the ghost wait.
    Run(1);
    EXPECT_FLOAT_EQ(Car().PlayTime(), 0.f);
    StartDriving();
    Run(10);
    EXPECT_NEAR(Car().PlayTime(), 10, 0.05);
    EXPECT_NEAR(body->transform().Position().z - (spawn.z), 50, 1.5);
    EXPECT_TRUE(gs().BUS->ActiveInHierarchy());
}

TEST_F(GhostCarTest, TheSettingOrNoBestRunLeavesItOut) {
    Load(1);
    e.Frame(0.02f);
    EXPECT_FALSE(Car().Showing());  // no run kept yet
    ASSERT_TRUE(Straight(1, 20, {}).Save());
    PrefKeys::Ghost.Set(0);
    Load(1);
    e.Frame(0.02f);
    EXPECT_FALSE(Car().Showing());
    EXPECT_EQ(e.Find("GhostBody"), nullptr);
}

}  // namespace
