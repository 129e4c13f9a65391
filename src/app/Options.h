#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string dataDir;          // empty: the per-user data folder
    bool headless = false;
    double seconds = -1;          // stop after this much game time; < 0 runs until closed
    bool help = false;
    std::string scene;                    // --scene NAME: start there instead of build index 0
    bool checkScenes = false;             // --check-scenes [FILE ...]: validate and exit
    std::vector<std::string> sceneFiles;  // the files named after --check-scenes
};

// Parses the command line. On an error, returns nothing and fills error with a message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace app
