#pragma once
// The driving interface of the code-built fixture (cash, clock, fuel gauge, minimap, pedals),
// laid out against 960 x 640 and scaled like the game's canvases.
namespace eng::gl {
class UiPainter;
}

namespace app {

class FixtureHud {
public:
    static void Draw(eng::gl::UiPainter& ui, int width, int height, float time);
};

}  // namespace app
