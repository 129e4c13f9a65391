/*
 * Maps between screen pixels and reference units; Size() and both point conversions take their
 * factor from ScaleFactor(), which reads the screen size afresh on each call.
 */
#include "platform/ui/Canvas.h"
#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/ui/EventSystem.h"

namespace eng {

float Canvas::ScaleFactor() const {
    Vector2 ref = referenceResolution;
    // Negated so that NaN fails too; one bad axis replaces both, keeping the divisors above zero.
    if (!(ref.x > 0) || !(ref.y > 0)) ref = {960, 640};
    float m = math::Clamp01(matchWidthOrHeight);
    float w = float(Device::ScreenWidth()) / ref.x;
    float h = float(Device::ScreenHeight()) / ref.y;
    // A 1920 x 640 screen against 960 x 640 gives w = 2, h = 1: at match 0.5 the scale is about
    // 1.41.
    return std::pow(w, 1 - m) * std::pow(h, m);
}

Vector2 Canvas::Size() const {
    float s = ScaleFactor();
    return {float(Device::ScreenWidth()) / s, float(Device::ScreenHeight()) / s};
}

Vector2 Canvas::ToScreen(Vector2 p) const {
    float s = ScaleFactor();
    // Y flips because canvas y runs up from the bottom.
    return {p.x * s, float(Device::ScreenHeight()) - p.y * s};
}

Vector2 Canvas::ToCanvas(Vector2 p) const {
    float s = ScaleFactor();
    return {p.x / s, (float(Device::ScreenHeight()) - p.y) / s};
}

bool Canvas::IsRoot() const {
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    gameObject().GetEngine().Get<EventSystem>();
}

void Canvas::Describe(Schema<Canvas>& s) {
    SR_FIELDS(s, Canvas, referenceResolution, matchWidthOrHeight, sortingOrder);
}

SR_REGISTER_COMPONENT(Canvas)

}  // namespace eng
