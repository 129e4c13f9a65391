#pragma once
// Keys and controller buttons as the buttons on screen. Each control of the table presses the
// first reachable button (eng::Navigation) bound to one of its operations, as a finger would,
// so the game needs no code of its own for keys: what the screen offers is what a key can do.
// Confirm clicks the focused button first; arrows, WASD, the d-pad and the left stick move
// the focus when no vehicle is being driven. A control that found nothing leaves its press to
// the game (Escape and controller B reach the game as its back key). The window's background
// event holds the game and presses pause.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/Input.h"

namespace eng {
class Button;
class Engine;
}  // namespace eng

namespace app {

struct Control {
    std::string name;                     // "Confirm", "Camera", ...
    std::vector<eng::Key> keys;           // any of them presses it
    std::vector<eng::PadButton> pads;     // any of them presses it
    std::vector<std::string> operations;  // the buttons it presses, earlier first; "Op(false)": only
                                          // a button that passes Op that argument
    std::string keyHint;                  // shown beside the button: "Enter"
    std::string padHint;                  // "A"
    std::vector<eng::Key> menuKeys = {};  // also press it while no vehicle is driven (Space)
};

class Controls {
  public:
    enum class Device { Keyboard, Pad, Touch };

    static const std::vector<Control>& Table();
    // The control whose operations include this one, or null.
    static const Control* ForOperation(const std::string& operation);

    // Before each engine frame, once the frame's input is fed.
    void Step(eng::Engine& engine);
    // The window went to the background (lost focus, minimised) or came back.
    void SetBackground(eng::Engine& engine, bool inBackground);

    Device LastUsed() const { return last_; }
    // The reachable buttons a control presses, with the hint of the device in use.
    // Filled anew on each call into memory the controls keep, so a frame allocates nothing.
    const std::vector<std::pair<eng::Button*, std::string>>& Hints() const;
    // Whether a vehicle is being driven: the dashboard is reachable, so arrows drive.
    static bool Driving();
    // The button Enter would press now, the screen's default focus; null when none.
    static eng::Button* Default();
    static const Control& Row(std::string_view name);

  private:
    void Navigate(eng::Engine& engine);
    Device last_ = Device::Keyboard;
    int stickX_ = 0, stickY_ = 0;  // the left stick's last direction, -1..1 each
    mutable std::vector<std::pair<eng::Button*, std::string>> hints_;
    mutable std::vector<eng::Button*> buttons_;
};

}  // namespace app
