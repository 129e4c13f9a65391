#pragma once
// The root of a tree of interface elements. The tree is laid out in reference units against
// a reference resolution (960 x 640) and scaled to the screen by one factor:
//
//   scale = (W / refW)^(1 - match) * (H / refH)^match        (W, H: screen pixels)
//
// match 0 follows the width, 1 the height, 0.5 (the default) the geometric mean of both, so
// on a screen of another shape the canvas is (W / scale) x (H / scale) units and anchors
// spread the elements over it. Canvas units have their origin at the bottom left, y up.
//
// Canvases draw in ascending sortingOrder (ties in scene order), so the highest takes
// pointers first. A Canvas below another Canvas counts as a plain element of the outer one.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class Canvas : public Behaviour {
  public:
    Vector2 referenceResolution{960, 640};  // reference units; both > 0 (else 960 x 640)
    float matchWidthOrHeight = 0.5f;        // 0..1: 0 follows the width, 1 the height
    int sortingOrder = 0;                   // any int; higher draws on top

    float ScaleFactor() const;                    // screen pixels per reference unit
    Vector2 Size() const;                         // the canvas in reference units
    Vector2 ToScreen(Vector2 canvasPoint) const;  // pixels, origin top left
    Vector2 ToCanvas(Vector2 screenPoint) const;
    // False when a Canvas sits above this one.
    bool IsRoot() const;

    void Awake() override;
    static void Describe(Schema<Canvas>& s);
};

}  // namespace eng
