// The layers of src/, checked from the #include lines: the engine's modules stand on those below
// them and know no game code, the libraries they wrap stay inside them, nothing but the program
// includes app/, and each game folder includes only the folders it stands on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of src/ from the bottom up; an engine module is "platform/<module>". A folder may
// include itself, what it stands on, and what those stand on. A folder is listed only after
// everything it stands on, so the graph has no cycle.
struct Layer {
    std::string folder;
    std::vector<std::string> standsOn;
    std::string why;  // why it includes nothing else (the engine's modules share one wording)
};

const std::vector<Layer>& Layers() {
    static const std::vector<Layer> layers = {
        {"platform/core", {}, ""},
        {"platform/input", {"platform/core"}, ""},
        {"platform/store", {"platform/core"}, ""},
        {"platform/device", {"platform/input"}, ""},  // the back key and the tilt are the device's
        {"platform/video", {"platform/input"}, ""},   // a press skips a video
        {"platform/scene", {"platform/device"}, ""},  // scene files are asset files
        {"platform/audio", {"platform/device"}, ""},
        {"platform/ui", {"platform/device"}, ""},                    // the screen's size, the pointer
        {"platform/physics", {"platform/scene"}, ""},                // a scene's physics settings
        {"platform/animation", {"platform/ui"}, ""},                 // clips animate interface fields
        {"platform/render", {"platform/scene", "platform/ui"}, ""},  // draws the scene and its canvases
        {"platform/packages", {"platform/physics", "platform/ui"}, ""},
        // The engine as a whole, the way game code sees it.
        {"platform",
         {"platform/store", "platform/video", "platform/audio", "platform/animation", "platform/render",
          "platform/packages"},
         ""},
        {"core", {"platform"}, "core stands on the engine alone"},
        {"services", {"core"}, "a service stands on core alone"},
        {"level", {"services"}, "the level controller tells the components through its events hub"},
        {"vehicle", {"level"}, "missions, screens and traffic act on the vehicle, not the reverse"},
        {"missions", {"vehicle"}, "a mission stands on the level and the vehicle"},
        {"traffic", {"core"}, "traffic stands on core alone"},
        {"menus", {"level"}, "a screen stands on what the level keeps and on the services"},
        {"ui_animation", {"menus"}, "an interface animation stands on the screens it animates"},
        {"app", {"missions", "traffic", "ui_animation"}, ""},
    };
    return layers;
}

// The libraries the engine wraps, each inside the places that wrap it (folders under src/).
struct Library {
    std::string name;
    std::vector<std::string> headers;  // how its header paths begin
    std::vector<std::string> places;
};

const std::vector<Library>& Libraries() {
    static const std::vector<Library> libraries = {
        // The window, its events and SDL input are the program's; sound is SDL_mixer's; text is
        // rasterised by SDL_ttf for the renderer.
        {"SDL", {"SDL.h", "SDL_", "SDL2/"}, {"app", "platform/audio", "platform/render/gl"}},
        {"GL", {"epoxy/", "GL/", "GLES", "EGL/"}, {"platform/render/gl"}},
        {"Bullet",
         {"bt", "BulletCollision/", "BulletDynamics/", "LinearMath/", "bullet/"},
         {"platform/physics"}},
        {"SQLite", {"sqlite3"}, {"platform/store"}},
        {"FFmpeg", {"libavcodec/", "libavformat/", "libavutil/", "libswscale/"}, {"platform/video/plugin"}},
    };
    return libraries;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool IsEngine(const std::string& folder) {
    return StartsWith(folder, "platform/");
}

bool Inside(const Library& lib, const std::string& file) {
    return std::any_of(lib.places.begin(), lib.places.end(),
                       [&](const std::string& p) { return StartsWith(file, p + "/"); });
}

std::string Outside(const Library& lib) {
    std::string places;
    for (const std::string& p : lib.places) places += (places.empty() ? "" : ", ") + p;
    return lib.name + " outside the modules that wrap it (" + places + ")";
}

// The library an angle-bracket include belongs to, or none.
const Library* LibraryOf(const std::string& path) {
    for (const Library& lib : Libraries())
        if (std::any_of(lib.headers.begin(), lib.headers.end(),
                        [&](const std::string& h) { return StartsWith(path, h); }))
            return &lib;
    return nullptr;
}

using Reach = std::map<std::string, std::set<std::string>>;

// The layer a path under src/ belongs to ("platform/ui/Text.h" -> "platform/ui"); empty when it
// names no known folder.
std::string LayerOf(const std::string& path, const Reach& reach) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return {};
    std::string folder = path.substr(0, slash);
    if (folder == "platform") {
        const size_t second = path.find('/', slash + 1);
        if (second == std::string::npos) return {};
        folder = path.substr(0, second);
    }
    return reach.count(folder) && folder != "platform" ? folder : std::string();
}

struct Include {
    int line;
    std::string path;
    bool quoted, source;  // source: names a folder of src/
};

struct SourceFile {
    std::string path;  // under src/
    std::string folder;
    std::vector<Include> includes;
    std::set<const Library*> brings;  // through its own includes and theirs
};

// Why `file` (in the layer `folder`) may not include `inc`, or empty when it may.
std::string Breach(const SourceFile& file, const Include& inc, const Reach& reach,
                   const std::map<std::string, const SourceFile*>& byPath) {
    const std::string& folder = file.folder;
    if (!inc.source) {
        if (inc.quoted) return "a quoted include that does not name its folder under src/";
        const Library* lib = LibraryOf(inc.path);
        return lib && !Inside(*lib, file.path) ? Outside(*lib) : std::string();
    }
    const std::string target = LayerOf(inc.path, reach);
    if (target.empty()) return "an include of a folder the layers do not know";
    if (!reach.at(folder).count(target)) {
        if (target == "app") return "only the program includes app/";
        if (IsEngine(folder) && !IsEngine(target)) return "the engine includes game code";
        if (IsEngine(folder))
            return "the engine's " + folder.substr(9) + " includes its " + target.substr(9) +
                   ", which does not stand below it";
        for (const Layer& layer : Layers())
            if (layer.folder == folder) return folder + " includes " + target + ": " + layer.why;
    }
    // A wrapping module's header that carries its library stays inside the module too.
    if (auto it = byPath.find(inc.path); it != byPath.end())
        for (const Library* lib : it->second->brings)
            if (Inside(*lib, inc.path) && !Inside(*lib, file.path))
                return "a header that brings " + Outside(*lib);
    return {};
}

// Every breach under root (a src/ folder), as "src/path:line: message (include)".
std::vector<std::string> LayeringBreaches(const fs::path& root) {
    std::vector<std::string> out;
    // What each layer may include: itself, what it stands on, and what those stand on.
    Reach reach;
    for (const Layer& layer : Layers()) {
        std::set<std::string>& r = reach[layer.folder];
        r.insert(layer.folder);
        for (const std::string& below : layer.standsOn) {
            if (!reach.count(below) || below == layer.folder) {
                out.push_back("the layer " + layer.folder + " stands on " + below +
                              ", which is not listed before it");
                continue;
            }
            r.insert(reach[below].begin(), reach[below].end());
        }
    }
    if (!fs::is_directory(root)) return {"no source folder at " + root.string()};
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<SourceFile> files;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        SourceFile f;
        f.path = fs::relative(entry.path(), root).generic_string();
        f.folder = LayerOf(f.path, reach);
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string path = m[2];
            const std::string top = path.substr(0, path.find('/'));
            const bool source =
                path.find('/') != std::string::npos && (top == "platform" || reach.count(top));
            f.includes.push_back({number, path, m[1] == "\"", source});
            if (const Library* lib = source ? nullptr : LibraryOf(path)) f.brings.insert(lib);
        }
        files.push_back(std::move(f));
    }
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.path < b.path; });
    std::map<std::string, const SourceFile*> byPath;
    for (const SourceFile& f : files) byPath[f.path] = &f;
    // What each file brings through the headers it includes, until nothing changes.
    for (bool grew = true; grew;) {
        grew = false;
        for (SourceFile& f : files)
            for (const Include& inc : f.includes)
                if (auto it = byPath.find(inc.path); it != byPath.end() && it->second != &f)
                    for (const Library* lib : it->second->brings) grew |= f.brings.insert(lib).second;
    }
    for (const SourceFile& f : files) {
        if (f.folder.empty()) {
            out.push_back("src/" + f.path + ": a file in a folder the layers do not know");
            continue;
        }
        for (const Include& inc : f.includes) {
            const std::string why = Breach(f, inc, reach, byPath);
            if (!why.empty())
                out.push_back("src/" + f.path + ":" + std::to_string(inc.line) + ": " + why + " (" +
                              inc.path + ")");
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
    const fs::path root = fs::temp_directory_path() / ("sr_layering_" + std::to_string(::getpid()));
    fs::remove_all(root);
    struct Case {
        std::string file;
        std::vector<std::string> includes;  // one a line
        std::vector<std::string> breaches;  // "line: message", the file's path and include added
    };
    const std::vector<Case> cases = {
        // The engine knows no game code, and a module stands only on those below it.
        {"platform/core/Engine.cpp",
         {"<vector>", "\"platform/core/Log.h\"", "\"level/X.h\""},
         {"3: the engine includes game code"}},
        {"platform/physics/World.cpp",
         {"\"platform/scene/SceneSettings.h\"", "\"platform/device/Device.h\"", "\"platform/render/Mesh.h\""},
         {"3: the engine's physics includes its render, which does not stand below it"}},
        {"platform/render/Draw.h",
         {"\"platform/input/Input.h\"", "\"platform/physics/Body.h\"", "\"platform/packages/tween/T.h\""},
         {"2: the engine's render includes its physics, which does not stand below it",
          "3: the engine's render includes its packages, which does not stand below it"}},
        {"platform/ui/Text.h",
         {"\"services/Ads.h\"", "\"app/Window.h\""},
         {"1: the engine includes game code", "2: only the program includes app/"}},
        // The wrapped libraries stay in their modules.
        {"platform/ui/Font.cpp",
         {"<SDL_ttf.h>"},
         {"1: SDL outside the modules that wrap it (app, platform/audio, "
          "platform/render/gl)"}},
        {"platform/render/gl/Text.cpp", {"<SDL.h>", "<SDL_ttf.h>", "<epoxy/gl.h>"}, {}},
        {"platform/render/Camera.cpp",
         {"<epoxy/gl.h>", "<glm/glm.hpp>"},
         {"1: GL outside the modules that wrap it (platform/render/gl)"}},
        {"platform/audio/Mixer.cpp",
         {"<SDL.h>", "<SDL_mixer.h>", "<btBulletDynamicsCommon.h>"},
         {"3: Bullet outside the modules that wrap it (platform/physics)"}},
        {"platform/physics/Body.cpp",
         {"<LinearMath/btVector3.h>", "<sqlite3.h>"},
         {"2: SQLite outside the modules that wrap it (platform/store)"}},
        // A module's header that carries its library, directly or through another, stays inside.
        {"platform/physics/BulletMath.h", {"<btBulletDynamicsCommon.h>"}, {}},
        {"platform/physics/Wheel.h", {"\"platform/physics/BulletMath.h\""}, {}},
        {"platform/physics/Plain.h", {"\"platform/core/Math.h\""}, {}},
        {"platform/packages/vehicle/Car.h",
         {"\"platform/physics/Plain.h\"", "\"platform/physics/Wheel.h\""},
         {"2: a header that brings Bullet outside the modules that wrap it (platform/physics)"}},
        {"app/Window.cpp",
         {"<SDL.h>", "\"app/Options.h\"", "\"menus/main_menu/Menu.h\"", "<libavcodec/avcodec.h>"},
         {"4: FFmpeg outside the modules that wrap it (platform/video/plugin)"}},
        {"level/Weather.cpp",
         {"<SDL.h>"},
         {"1: SDL outside the modules that wrap it (app, platform/audio, "
          "platform/render/gl)"}},
        // Game folders, by their top folder.
        {"core/Cash.cpp",
         {"<algorithm>", "\"core/Cash.h\"", "\"platform/store/Prefs.h\"", "\"level/GameplayScript.h\"",
          "\"Local.h\"", "<menus/Menu.h>", "\"../level/X.h\""},
         {"4: core includes level: core stands on the engine alone",
          "5: a quoted include that does not name its folder under src/",
          "6: core includes menus: core stands on the engine alone",
          "7: a quoted include that does not name its folder under src/"}},
        {"services/Ads.cpp",
         {"\"core/PrefKeys.h\"", "\"level/GameplayScript.h\""},
         {"2: services includes level: a service stands on core alone"}},
        {"level/GameplayScript.cpp",
         {"\"services/CustomAnalytics.h\"", "\"vehicle/AllEngineSounds.h\"",
          "\"platform/packages/ads/Ads.h\"", "\"ui_animation/Tween.h\""},
         {"2: level includes vehicle: the level controller tells the components through its events hub",
          "4: level includes ui_animation: the level controller tells the components through its events "
          "hub"}},
        {"vehicle/Dash.cpp",
         {"\"level/GameplayScript.h\"", "\"services/AdsUtility.h\"", "\"missions/ambience/CameraShake.h\""},
         {"3: vehicle includes missions: missions, screens and traffic act on the vehicle, not the reverse"}},
        {"missions/hand_overs/HandOver.cpp",
         {"\"vehicle/DashBoardControls.h\"", "\"missions/passenger/Zone.h\"", "\"traffic/TrafficAI.h\"",
          "\"menus/dialogs/Rate.h\""},
         {"3: missions includes traffic: a mission stands on the level and the vehicle",
          "4: missions includes menus: a mission stands on the level and the vehicle"}},
        {"traffic/TrafficAI.cpp",
         {"\"core/Utilss.h\"", "\"level/GameplayScript.h\""},
         {"2: traffic includes level: traffic stands on core alone"}},
        {"menus/level_selection/BestTimes.cpp",
         {"\"level/GhostRun.h\"", "\"ui_animation/NextAnim.h\""},
         {"2: menus includes ui_animation: a screen stands on what the level keeps and on the services"}},
        {"ui_animation/Swoosh.cpp",
         {"\"menus/main_menu/MainMenuScript.h\"", "\"vehicle/Speedometer.h\""},
         {"2: ui_animation includes vehicle: an interface animation stands on the screens it animates"}},
        {"tools/Extra.cpp", {"\"core/Cash.h\""}, {": a file in a folder the layers do not know"}},
        {"vehicle/Odd.cpp",
         {"\"platform/window/Window.h\"", "\"platform/Loose.h\""},
         {"1: an include of a folder the layers do not know",
          "2: an include of a folder the layers do not know"}},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        fs::create_directories((root / c.file).parent_path());
        std::ofstream out(root / c.file);
        for (size_t i = 0; i < c.includes.size(); ++i)
            out << (i % 2 ? "  #  include " : "#include ") << c.includes[i] << "\n";
        for (const std::string& b : c.breaches) {
            std::string line = "src/" + c.file + (b[0] == ':' ? "" : ":") + b;
            if (b[0] != ':') {
                const int number = std::stoi(b);
                const std::string& inc = c.includes[size_t(number - 1)];
                line += " (" + inc.substr(1, inc.size() - 2) + ")";
            }
            expected.push_back(line);
        }
    }
    std::vector<std::string> found = LayeringBreaches(root);
    fs::remove_all(root);
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
}

}  // namespace
