#pragma once
// Draws the interface model over the 3D image: every shown image and text of the root
// canvases back to front (UiDrawList), then the immediate-mode commands recorded by OnGUI.
namespace eng {
class Engine;
}

namespace eng::gl {

class UiPainter;

class InterfaceDrawer {
  public:
    static void Draw(const Engine& engine, UiPainter& ui);
};

}  // namespace eng::gl
