#pragma once
// The interface as it stands this frame, back to front: root canvases in ascending sorting
// order (ties in scene order), and in each canvas its shown graphics depth first (a parent
// before its children, children in order), each with the clip of the Masks above it. The renderer draws this
// list; pointer hits walk it from the front, so what is drawn on top takes the pointer.
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace eng {

class Canvas;
class Engine;
class Graphic;
class Transform;

struct UiDrawItem {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;             // its root canvas
    bool clipped = false;                 // under a Mask: drawn and hit only inside clip
    Rect clip;                            // screen pixels, the intersection of its masks' rectangles
    const Transform* maskedBy = nullptr;  // the nearest object above it with a Mask, if any
};

class UiDrawList {
  public:
    static std::vector<UiDrawItem> Collect(const Engine& engine);
    // The same into out, reusing its memory: what a frame calls, so that it allocates nothing.
    static void Collect(const Engine& engine, std::vector<UiDrawItem>& out);
    // The topmost graphic that takes pointers and contains the point (screen pixels), or null.
    static Graphic* Raycast(const Engine& engine, Vector2 screenPoint);
};

}  // namespace eng
