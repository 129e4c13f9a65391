#pragma once
// The interface as keys and controllers reach it. A button is reachable when it is active,
// interactable and takes the pointer at its own centre: a dialog over the dashboard hides the
// dashboard's buttons from a key as it does from a finger. Buttons are found by the operation
// their click calls, so a front end can bind keys to what the screen offers without knowing
// the game. The focus is one reachable button, moved by direction; it is shown once a key has
// moved it and hidden again by a pointer press.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/ui/Button.h"

namespace eng {

class Button;

class Navigation : public Service {
  public:
    static bool IsReachable(const Button& b);
    static std::vector<Button*> ReachableButtons();
    // The first reachable button whose click calls one of the operations, earlier ones first.
    static Button* FindByOperation(const std::vector<std::string>& operations);
    // The same among the given buttons, for one operation: a caller asking about many
    // operations in a frame walks the scene once (ActiveButtons) instead of once an operation.
    static Button* FindByOperation(std::string_view operation, const std::vector<Button*>& among);
    // The scene's active and enabled buttons into out, reusing its memory.
    static void ActiveButtons(std::vector<Button*>& out);

    Button* Focused() const;
    bool FocusShown() const { return shown_ && Focused(); }
    // To the nearest reachable button in a screen direction (x right, y down); with no focus,
    // the top-left one. False when there is nothing to move to.
    bool Move(Vector2 direction);
    // To the next reachable button in reading order (rows top to bottom, each left to right),
    // round to the first: Tab reaches every button, whatever the arrows skip.
    bool Next();
    void SetFocus(Button* b);
    void HideFocus() { shown_ = false; }
    // Clicks the shown focus; false when none is shown.
    bool ClickFocused();

    void Update() override;
    void SceneUnloaded() override;
    bool RunsWhileSuspended() const override { return true; }

  private:
    Ref<Button> focused_;
    bool shown_ = false;
};

}  // namespace eng
