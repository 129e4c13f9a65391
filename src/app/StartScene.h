#pragma once
// Puts the first scene into a fresh engine: a scene of the build list through the scene
// manager. An empty name starts at build index 0. False (with log lines) when nothing could be
// loaded.
#include <string>

namespace eng {
class Engine;
}

namespace app {

class StartScene {
  public:
    static bool Load(eng::Engine& engine, const std::string& name);
    // Whether name is a scene of the build list under assetsDir; false with a message naming the
    // scenes there are. A list that cannot be read answers true: the load says what is wrong.
    static bool Known(const std::string& name, const std::string& assetsDir, std::string& error);
};

}  // namespace app
