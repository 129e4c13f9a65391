#pragma once
// The keyboard and controller focus (eng::Navigation) as a ring around its button, and small
// labelled badges at the corners of buttons (the keys that press them).
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Button;
class Engine;
}  // namespace eng

namespace eng::gl {

class UiPainter;

class FocusDrawer {
  public:
    // time: real seconds, for the ring's pulse.
    static void DrawFocus(Engine& engine, UiPainter& ui, float time);
    static void DrawBadges(const std::vector<std::pair<Button*, std::string>>& badges, UiPainter& ui,
                           int screenHeight);
};

}  // namespace eng::gl
