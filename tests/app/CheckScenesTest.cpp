/*
 * Runs app::CheckScenes over a small assets tree written to a temporary folder, and checks its
 * return value (0 for sound, 1 for errors) and the report it prints. The fixture lays down a sound
 * scene, prefab and build list; the tests then add to that tree, replace parts of it or name files
 * of their own. The report lands in the shared stream out, which Check empties first, so text
 * needed later must be copied before the next call.
 */
#include "app/CheckScenes.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/scene/SceneTestComponents.h"

namespace {

namespace fs = std::filesystem;

class CheckScenesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart; tests within one
        // process reuse the path, so each must leave it empty.
        dir = fs::temp_directory_path() / ("sr-check-" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "prefabs");
        Write("scenes/Good.json", R"({"objects": [{"prefab": "Lamp", "name": "L"}]})");
        Write("scenes/BuildList.json", R"({"scenes": [{"name": "Good", "aliases": ["good"]}]})");
        Write("prefabs/Lamp.json",
              R"({"name": "Lamp", "components": [{"type": "ScnLamp", "fields": {"range": 3}}]})");
    }
    // Files a test added go too; a leftover Bad.json would otherwise be picked up by the next
    // whole-folder check.
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Check reads it. An existing file is overwritten.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    int Check(std::vector<std::string> files = {}) {
        out.str("");
        return app::CheckScenes(files, dir.string(), out);
    }

    fs::path dir;
    std::ostringstream out;
};

TEST_F(CheckScenesTest, SoundAssetsPass) {
    EXPECT_EQ(Check(), 0) << out.str();
    EXPECT_NE(out.str().find("2 files checked, all sound"), std::string::npos) << out.str();
}

TEST_F(CheckScenesTest, EveryBrokenFileIsNamedWithItsErrors) {
    Write("scenes/Bad.json",
          R"({"objects": [{"name": "A", "components": [{"type": "ScnLamp", "fields": {"rang": 1}}]}]})");
    Write("prefabs/Broken.json", R"({"name": "B", "layer": 99})");
    EXPECT_EQ(Check(), 1);
    const std::string s = out.str();
    EXPECT_NE(s.find((dir / "scenes/Bad.json").string() + ": A: ScnLamp.rang: unknown field"),
              std::string::npos)
        << s;
    EXPECT_NE(s.find((dir / "prefabs/Broken.json").string() + ": B: layer"), std::string::npos) << s;
    // The two sound files of the fixture plus the two added here; the build list is not counted.
    EXPECT_NE(s.find("4 files checked, 2 with errors"), std::string::npos) << s;

    // Named files only; a missing one is an error too.
    EXPECT_EQ(Check({(dir / "scenes/Good.json").string()}), 0) << out.str();
    EXPECT_EQ(Check({(dir / "scenes/Nope.json").string()}), 1);
    EXPECT_NE(out.str().find("cannot read"), std::string::npos) << out.str();
    // A folder or a device named as a scene is an error of its own, not a crash or an endless read.
    EXPECT_EQ(Check({(dir / "scenes").string(), "/dev/zero", (dir / "scenes/Good.json").string()}), 1);
    EXPECT_NE(out.str().find("scenes: it is a folder, not a file"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("/dev/zero: it is not a regular file"), std::string::npos) << out.str();
    // The sound scene comes last, so the count of three shows that checking went on after the two
    // failures.
    EXPECT_NE(out.str().find("3 files checked, 2 with errors"), std::string::npos) << out.str();
}

// A drop-off zone placed with none of its references filled fails the check, each empty
// required reference named once; those the game finds for itself (the driven vehicle, its
// camera, the tagged arrow) are not.
TEST_F(CheckScenesTest, EmptyRequiredReferencesFailTheCheckOncePerField) {
    Write("scenes/Misplaced.json",
          R"({"objects": [{"name": "Zone", "components": [{"type": "DropPassenger"}]}]})");
    EXPECT_EQ(Check(), 1);
    const std::string s = out.str();
    const std::string at = (dir / "scenes/Misplaced.json").string() + ": Zone: DropPassenger.";
    for (const char* field : {"parkingfill", "FakeCar", "FakeCars", "PassengerPickingCamera", "PoliceCamera",
                              "Passenger", "PoliceCar"}) {
        const std::string line = at + field + ": required reference is empty\n";
        // If the line is missing, first is npos and first + 1 wraps to 0, so the second search
        // covers the whole text, finds nothing and adds no false "twice" failure.
        const size_t first = s.find(line);
        EXPECT_NE(first, std::string::npos) << field << "\n" << s;
        EXPECT_EQ(s.find(line, first + 1), std::string::npos) << field << " twice\n" << s;
    }
    for (const char* field : {"PlayerTaxi", "MainCamera", "Arrow"})
        EXPECT_EQ(s.find(at + field + ":"), std::string::npos) << field << "\n" << s;
    EXPECT_NE(s.find("3 files checked, 1 with errors"), std::string::npos) << s;
}

// The build list is checked too (it is not a scene), and a listed scene without a file is noted.
TEST_F(CheckScenesTest, TheBuildListIsCheckedAndNotTakenForAScene) {
    Write("scenes/BuildList.json", R"({"scenes": [{"name": "Good"}, {"name": "Later"}]})");
    EXPECT_EQ(Check(), 0) << out.str();
    EXPECT_NE(out.str().find("note: build list scene 'Later' has no file yet"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("2 files checked"), std::string::npos) << out.str();

    // The fixture's alias "good" passes beside the name "Good", but the exact same spelling is a
    // duplicate: the comparison minds case.
    Write("scenes/BuildList.json", R"({"scenes": [{"name": "Good", "aliases": ["Good"]}]})");
    EXPECT_EQ(Check(), 1);
    EXPECT_NE(out.str().find("BuildList.json: scenes[0].aliases[0]: 'Good' is already in the list"),
              std::string::npos)
        << out.str();
    fs::remove(dir / "scenes/BuildList.json");
    EXPECT_EQ(Check(), 1);
    EXPECT_NE(out.str().find("BuildList.json"), std::string::npos) << out.str();
}

TEST_F(CheckScenesTest, AMissingAssetsFolderFails) {
    // Check would pass the fixture's own folder, so CheckScenes is called directly with one that
    // was never created.
    out.str("");
    EXPECT_EQ(app::CheckScenes({}, (dir / "nothing").string(), out), 1);
}

}  // namespace
