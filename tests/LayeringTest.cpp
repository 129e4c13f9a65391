// The layers of src/, checked from the #include lines: the engine knows no game code, the
// level controller knows none of the components that listen to it, and core stands on the
// engine alone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The top folders that hold game code. The engine's own folder, platform, is left out because the
// rules treat it separately.
const std::set<std::string> kGameFolders = {"core",  "level",    "missions",     "vehicle", "traffic",
                                            "menus", "services", "ui_animation", "app"};

// Why folder may not include target (a top folder of src/), or empty when it may.
std::string Breach(const std::string& folder, const std::string& target, bool quoted) {
    // Quoting does not matter here: a game folder named in angle brackets is a breach too.
    if (folder == "platform" && kGameFolders.count(target)) return "the engine includes game code";
    if (folder == "level" && (target == "missions" || target == "vehicle" || target == "traffic" ||
                              target == "menus" || target == "ui_animation"))
        return "the level controller includes a component that should listen to its events";
    // Angle brackets outside the game folders are the standard library and the packages.
    if (folder == "core" && target != "platform" && target != "core" &&
        (quoted || kGameFolders.count(target)))
        return "core includes something other than the engine";
    // A pair that no rule names passes, such as vehicle including level, or level including core.
    return {};
}

// Every breach under root (a src/ folder), as "path:line: message".
std::vector<std::string> LayeringBreaches(const fs::path& root) {
    // Group 1 is the opening quote or bracket and group 2 the path. Spaces around the # are
    // accepted, and an include behind // does not match.
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> out;
    // A missing folder is reported as a breach, since an empty result would read as a pass.
    if (!fs::is_directory(root)) return {"no source folder at " + root.string()};
    std::vector<fs::path> files;
    for (auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() &&
            (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
            files.push_back(entry.path());
    // Directory iteration has no set order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const fs::path relative = fs::relative(file, root);
        // The first part of the path below root: core/Cash.cpp gives core.
        const std::string folder = relative.begin()->string();
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string path = m[2];
            const std::string target = path.substr(0, path.find('/'));
            // A path without a slash has no folder, so an empty target is passed. In core a quoted
            // Local.h is then a breach, while <vector> is not.
            const std::string why =
                Breach(folder, path.find('/') == std::string::npos ? "" : target, m[1] == "\"");
            if (!why.empty())
                out.push_back("src/" + relative.generic_string() + ":" + std::to_string(number) + ": " + why +
                              " (" + path + ")");
        }
    }
    return out;
}

// Checks the real source tree; on failure the message lists each breach with its place.
TEST(Layering, TheSourcesKeepTheirLayers) {
    const std::vector<std::string> breaches = LayeringBreaches(fs::path(SR_SOURCE_DIR) / "src");
    std::string all;
    for (auto& b : breaches) all += "\n  " + b;
    EXPECT_TRUE(breaches.empty()) << breaches.size() << " include(s) cross a layer:" << all;
}

TEST(Layering, EachKindOfBreachIsFoundAndNamedWithItsLine) {
    // The process id keeps parallel runs apart, and a left-over folder is removed so that old
    // files cannot change the count.
    const fs::path root = fs::temp_directory_path() / ("sr_layering_" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    };
    write("platform/core/Engine.cpp",
          "#include <vector>\n#include \"platform/core/Log.h\"\n#include \"level/X.h\"\n");
    write("platform/ui/Text.h", "  #  include \"services/Ads.h\"\n");
    // Only the vehicle include breaks a rule here; level may include core, services and itself.
    write("level/GameplayScript.cpp",
          "#include \"core/PrefKeys.h\"\n#include \"services/CustomAnalytics.h\"\n"
          "#include \"vehicle/AllEngineSounds.h\"\n#include \"level/LevelEvents.h\"\n");
    write("level/Other.h", "#include \"ui_animation/Tween.h\"\n#include \"menus/MainMenuScript.h\"\n");
    // The last three are the breaches: a game folder, a quoted path without a folder, and a game
    // folder in angle brackets.
    write("core/Cash.cpp",
          "#include <algorithm>\n#include \"core/Cash.h\"\n#include \"platform/store/Prefs.h\"\n"
          "#include \"level/GameplayScript.h\"\n#include \"Local.h\"\n#include <menus/Menu.h>\n");
    write("vehicle/Dash.cpp", "#include \"level/GameplayScript.h\"\n#include \"missions/ParkingScript.h\"\n");
    const std::vector<std::string> found = LayeringBreaches(root);
    // Removed before the assertion, because a failed ASSERT leaves the test at once.
    fs::remove_all(root);
    ASSERT_EQ(found.size(), 8u);
    auto has = [&](const std::string& prefix) {
        return std::any_of(found.begin(), found.end(), [&](auto& f) { return f.rfind(prefix, 0) == 0; });
    };
    EXPECT_TRUE(has("src/platform/core/Engine.cpp:3: the engine includes game code (level/X.h)"));
    EXPECT_TRUE(has("src/platform/ui/Text.h:1: the engine includes game code"));
    EXPECT_TRUE(has("src/level/GameplayScript.cpp:3: the level controller includes"));
    EXPECT_TRUE(has("src/level/Other.h:1:"));
    EXPECT_TRUE(has("src/level/Other.h:2:"));
    EXPECT_TRUE(
        has("src/core/Cash.cpp:4: core includes something other than the engine (level/GameplayScript.h)"));
    EXPECT_TRUE(has("src/core/Cash.cpp:5:"));
    EXPECT_TRUE(has("src/core/Cash.cpp:6:"));
}

}  // namespace
