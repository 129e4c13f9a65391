#pragma once
// Where an interface element sits in its parent's rectangle. Anchors are fractions of the
// parent rectangle (0,0 bottom left .. 1,1 top right); the element's pivot sits at
// anchoredPosition from the anchor reference point; sizeDelta is what the element adds to the
// stretch between its anchors (its plain size when both anchors coincide).
//
// The object's Transform supplies the local rotation and scale, applied about the pivot and
// passed on to the children; its local position x and y are not used (anchoredPosition places
// the element), its z is the anchored z. The parent rectangle is the parent's RectTransform,
// or the whole canvas for a child of the canvas object.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Rect.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};   // fractions of the parent rectangle, usually 0..1
    Vector2 anchorMax{0.5f, 0.5f};   // fractions of the parent rectangle, usually 0..1
    Vector2 pivot{0.5f, 0.5f};       // fractions of the own rectangle, usually 0..1
    Vector2 anchoredPosition{0, 0};  // reference units, pivot from the anchor point
    Vector2 sizeDelta{100, 100};     // reference units added to the anchor stretch

    Vector3 AnchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& p);

    // The canvas the element belongs to (the outermost one above it), or null.
    Canvas* RootCanvas() const;

    // The resolved rectangle in the element's own frame (origin at the pivot), reference units.
    Rect LocalRect() const;
    Vector2 Size() const { return LocalRect().Size(); }
    // Corners in canvas units (origin bottom left, y up): bottom left, top left, top right,
    // bottom right, after every rotation and scale on the way up.
    std::array<Vector2, 4> CanvasCorners() const;
    Rect CanvasRect() const;  // axis-aligned bounds of the corners
    Vector2 CanvasPivot() const;
    // The same in screen pixels (origin top left, y down).
    std::array<Vector2, 4> ScreenCorners() const;
    Rect ScreenRect() const;
    Vector2 ScreenPivot() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    static void Describe(Schema<RectTransform>& s);

  private:
    struct Frame {
        glm::mat3 toCanvas{1};  // own frame -> canvas units
        Rect rect;              // own rectangle in the own frame
    };
    Frame Resolve() const;
};

}  // namespace eng
