#pragma once
// The base of everything an interface draws (images, texts): a colour with alpha and whether
// it takes pointers. Tweens fade any Graphic through its colour's alpha.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
  public:
    Color color = Color::White();  // 0..1 per channel; alpha 0 is invisible but still takes pointers
    bool raycastTarget = true;     // takes pointers and blocks elements below it

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the root canvas above, or null
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // Shown on screen: active and enabled, inside an active, enabled root canvas.
    bool IsDrawn() const;

    static void Describe(Schema<Graphic>& s);
};

}  // namespace eng
