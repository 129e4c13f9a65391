#pragma once
// Renders frames offscreen and writes the last one as a PNG:
//   supplyrun --screenshot FILE [--frames N] [--scene NAME] [--width W --height H]
#include <functional>
#include <string>

namespace app {

struct ScreenshotOptions {
    std::string file;
    int frames = 30;                // frames run (at 1/60 s each) before the picture is taken
    std::string scene = "fixture";  // a build-list scene, or "fixture", "fixture-night", "fixture-rain"
    int width = 960, height = 640;
    std::function<void()> beforeFrame;  // runs before each frame (the autopilot)
};

class Screenshot {
  public:
    // 0 on success; otherwise logs why and returns non-zero.
    static int Take(const ScreenshotOptions& options);
};

}  // namespace app
