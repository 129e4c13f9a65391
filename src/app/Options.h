#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string dataDir;    // empty: the per-user data folder
    bool headless = false;  // no window, no drawing: the engine alone
    double seconds = -1;    // stop after this much time; < 0 runs until closed
    bool help = false;
    std::string scene;                    // --scene NAME: start there instead of build index 0
    bool checkScenes = false;             // --check-scenes [FILE ...]: validate and exit
    std::vector<std::string> sceneFiles;  // the files named after --check-scenes
    bool offscreen = false;               // draw through SDL's offscreen driver (no display needed)
    bool gles = false;                    // --gles: draw on an OpenGL ES 3.0 context, as a phone does
    std::string screenshot;               // write a PNG of the last frame to this file and stop
    int frames = -1;                      // frames to run (screenshots: 30 when not given)
    int width = 960, height = 640;        // window or screenshot pixels
    bool sizeGiven = false;               // --width or --height named: the window does not take the last size
    bool autoplay = false;                // --autoplay: the autopilot plays the level (with --headless)
    int level = 0;                        // --level N: store "CurrentLevel" = N first; 0 leaves it
    std::vector<std::string> presses;     // --press OP: screenshots click these buttons in turn
    std::string record;                   // --record FILE: the level's run is also written there
    std::string replay;                   // --replay FILE: play a recorded run back and check it
    bool restartAfterHandOver = false;    // --restart-after-handover: autoplay restarts once it is stored
};

// Parses the command line. On an error, returns nothing and fills error with a message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// Looks at the paths the options name, before anything is read or written: a scene file or a
// picture must be (or become) a regular file, the data folder a folder. False with a message.
bool CheckPaths(const Options& options, std::string& error);
// The longest --seconds: a day.
inline constexpr double kMaxSeconds = 86400;
std::string Usage();

}  // namespace app
