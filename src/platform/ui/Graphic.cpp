/*
 * Looks up a graphic's canvas through the transform tree on each call, so reparenting needs no
 * notification.
 */
#include "platform/ui/Graphic.h"
#include "platform/core/Reflection.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    // Starts at this object and never stops early: each hit replaces the last, leaving the
    // outermost canvas.
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

bool Graphic::IsDrawn() const {
    Canvas* c = canvas();
    return IsActiveAndEnabled() && c && c->IsActiveAndEnabled();
}

void Graphic::Describe(Schema<Graphic>& s) {
    SR_FIELDS(s, Graphic, color, raycastTarget);
}

}  // namespace eng
