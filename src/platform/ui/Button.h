#pragma once
// A control that takes presses on its element (the topmost pointer target under the pointer
// that is this object or a child of it). A click is a press and a release over the same
// button that took the press. onPointerDown and onPointerUp serve held controls (pedals): IsPressed() is true
// from the press until that pointer is released, wherever it has moved meanwhile.
// A button that is not interactable still blocks what lies below it but takes nothing.
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RuntimeEvent.h"

namespace eng {

class Button : public Behaviour, public PointerHandler {
  public:
    bool interactable = true;            // false: no press, no click, disabled tint
    std::vector<Binding> onClick;        // operations called on a click
    std::vector<Binding> onPointerDown;  // on a press
    std::vector<Binding> onPointerUp;    // on the release of a press
    Color normalColor = Color::White();  // tint the renderer multiplies into the image
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Listeners added in code, called after the bindings.
    RuntimeEvent<> Clicked;
    RuntimeEvent<> PressedDown;
    RuntimeEvent<> Released;

    bool IsPressed() const { return !held_.empty(); }
    Color Tint() const;
    // A click from code (keyboard, tests): the same as a pointer's, if interactable and active.
    bool Click();
    void SetInteractable(bool on) { interactable = on; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Awake() override;

    static void Describe(Schema<Button>& s);

  private:
    std::vector<int> held_;  // pointers whose press this button took
    int justReleased_ = -1;  // the pointer released last, if its press was taken
};

}  // namespace eng
