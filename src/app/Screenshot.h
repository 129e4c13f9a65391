#pragma once
// Renders frames offscreen and writes the last one as a PNG:
//   supplyrun --screenshot FILE [--frames N] [--scene NAME] [--width W --height H]
#include <functional>
#include <string>

namespace eng {
class Engine;
}

namespace app {

struct ScreenshotOptions {
    std::string file;
    int frames = 30;    // frames run (at 1/60 s each) before the picture is taken
    std::string scene;  // a build-list scene; empty: build index 0
    // When set, builds the scene in code instead of loading one (tests and benchmarks).
    std::function<void(eng::Engine&)> build;
    int width = 960, height = 640;
    bool gles = false;                  // an OpenGL ES 3.0 context first
    std::function<void()> beforeFrame;  // runs before each frame (the autopilot)
};

class Screenshot {
  public:
    // 0 on success; otherwise logs why and returns non-zero.
    static int Take(const ScreenshotOptions& options);
};

}  // namespace app
