#include "platform/ui/Button.h"
#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"

namespace eng {

Color Button::Tint() const {
    if (!interactable) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    Ref<Button> self(this);
    InvokeAll(onClick);
    if (self) Clicked.Raise();
    return true;
}

void Button::OnPointerDown(const PointerEvent& e) {
    if (!interactable) return;
    held_.push_back(e.pointerId);
    Ref<Button> self(this);
    InvokeAll(onPointerDown);
    if (self) PressedDown.Raise();
}

void Button::OnPointerUp(const PointerEvent& e) {
    justReleased_ = -1;
    // Only presses this button took are released: a press while not interactable took none.
    auto it = std::find(held_.begin(), held_.end(), e.pointerId);
    if (it == held_.end()) return;
    held_.erase(it);
    justReleased_ = e.pointerId;
    Ref<Button> self(this);
    InvokeAll(onPointerUp);
    if (self) Released.Raise();
}

void Button::OnPointerClick(const PointerEvent& e) {
    if (e.pointerId != justReleased_) return;
    justReleased_ = -1;
    Click();
}

// Switched off or hidden mid-press: the press is forgotten without events, as the pointer's
// release will not reach a hidden control.
void Button::OnDisable() {
    held_.clear();
    justReleased_ = -1;
}

// A copy made mid-press (Instantiate) starts unpressed.
void Button::OnEnable() {
    OnDisable();
}

void Button::Awake() {
    gameObject().GetEngine().Get<EventSystem>();
}

void Button::Describe(Schema<Button>& s) {
    SR_FIELDS(s, Button, interactable, onClick, onPointerDown, onPointerUp, normalColor, pressedColor,
              disabledColor);
    SR_OPERATIONS(s, Button, Click);
}

SR_REGISTER_COMPONENT(Button)

}  // namespace eng
