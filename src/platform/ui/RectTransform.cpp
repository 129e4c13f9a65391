/*
 * Turns anchors, pivot and offsets into a rectangle on the canvas and then on the screen. Resolve
 * climbs the parents by recursion and composes one matrix per level on the way back; the corner,
 * bounds and pivot queries apply that matrix, and the screen variants convert the result through
 * the root canvas, or flip y when there is none. No result is stored between calls, so a changed
 * field shows at once and each query walks the ancestors again.
 */
#include "platform/ui/RectTransform.h"
#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/ui/Canvas.h"

namespace eng {

namespace {

glm::mat3 Translation(Vector2 t) {
    glm::mat3 m(1);
    m[2] = glm::vec3(t, 1);
    return m;
}

// Rotation and scale of the Transform, seen from the front (the screen drops depth).
glm::mat3 RotationScale(const Transform& t) {
    glm::mat3 r = glm::mat3_cast(t.LocalRotation());
    Vector3 s = t.LocalScale();
    glm::mat3 m(1);
    // The columns are scaled, so scale acts before rotation. Dropping z flattens a tilt: at 60
    // degrees about y, r[0][0] is 0.5 and a width of 100 shows as 50.
    m[0] = glm::vec3(r[0][0] * s.x, r[0][1] * s.x, 0);
    m[1] = glm::vec3(r[1][0] * s.y, r[1][1] * s.y, 0);
    return m;
}

Vector2 Apply(const glm::mat3& m, Vector2 p) {
    glm::vec3 v = m * glm::vec3(p, 1);
    return {v.x, v.y};
}

Rect Bounds(const std::array<Vector2, 4>& c) {
    // Starts from a corner, since starting from zero would stretch the box to the origin.
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

Vector3 RectTransform::AnchoredPosition3D() const {
    return {anchoredPosition.x, anchoredPosition.y, transform().LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& p) {
    anchoredPosition = {p.x, p.y};
    Vector3 local = transform().LocalPosition();
    local.z = p.z;
    transform().SetLocalPosition(local);
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->Parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform::Frame RectTransform::Resolve() const {
    Frame out;
    // The canvas object itself is the whole canvas, origin bottom left.
    if (Canvas* own = gameObject().GetComponent<Canvas>(); own && own->IsRoot()) {
        Vector2 size = own->Size();
        out.rect = {0, 0, size.x, size.y};
        // toCanvas stays the identity here, so the root canvas object's own anchors, rotation and
        // scale play no part.
        return out;
    }
    Frame parent;
    const Transform* pt = transform().Parent();
    const RectTransform* pr = pt ? pt->gameObject().GetComponent<RectTransform>() : nullptr;
    if (pr) {
        parent = pr->Resolve();
    } else if (pt && pt->gameObject().GetComponent<Canvas>()) {
        Vector2 size = pt->gameObject().GetComponent<Canvas>()->Size();
        parent.rect = {0, 0, size.x, size.y};
    } else {
        // Not under a canvas: lay out against the screen, one unit per pixel.
        parent.rect = {0, 0, float(Device::ScreenWidth()), float(Device::ScreenHeight())};
    }
    const Rect& p = parent.rect;
    Vector2 aMin = p.Min() + anchorMin * p.Size();
    Vector2 aMax = p.Min() + anchorMax * p.Size();
    // With a parent 800 wide starting at 0, anchors 0 and 1, sizeDelta -20, pivot 0.5 and no
    // offset, the width is 780, the pivot lands at 400 and the element spans 10 to 790.
    Vector2 size = (aMax - aMin) + sizeDelta;
    Vector2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition;
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Read from right to left: scale and turn about the pivot, which is the origin of the own
    // frame, move it to its place in the parent, then apply the parent's frame. Swapping the first
    // two would swing the element's position around the parent's pivot.
    out.toCanvas = parent.toCanvas * Translation(pivotAt) * RotationScale(transform());
    return out;
}

Rect RectTransform::LocalRect() const {
    return Resolve().rect;
}

std::array<Vector2, 4> RectTransform::CanvasCorners() const {
    Frame f = Resolve();
    const Rect& r = f.rect;
    return {Apply(f.toCanvas, {r.XMin(), r.YMin()}), Apply(f.toCanvas, {r.XMin(), r.YMax()}),
            Apply(f.toCanvas, {r.XMax(), r.YMax()}), Apply(f.toCanvas, {r.XMax(), r.YMin()})};
}

Rect RectTransform::CanvasRect() const {
    return Bounds(CanvasCorners());
}

Vector2 RectTransform::CanvasPivot() const {
    return Apply(Resolve().toCanvas, {0, 0});
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
    std::array<Vector2, 4> c = CanvasCorners();
    Canvas* canvas = RootCanvas();
    if (!canvas) {
        for (Vector2& p : c) p.y = float(Device::ScreenHeight()) - p.y;
        return c;
    }
    for (Vector2& p : c) p = canvas->ToScreen(p);
    return c;
}

Rect RectTransform::ScreenRect() const {
    return Bounds(ScreenCorners());
}

Vector2 RectTransform::ScreenPivot() const {
    Vector2 p = CanvasPivot();
    if (Canvas* canvas = RootCanvas()) return canvas->ToScreen(p);
    return {p.x, float(Device::ScreenHeight()) - p.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    std::array<Vector2, 4> c = ScreenCorners();
    // Inside a convex quad: on the same side of all four edges, whichever the winding.
    float d[4];
    for (int i = 0; i < 4; ++i) d[i] = Cross(c[size_t(i)], c[size_t((i + 1) % 4)], p);
    // A point on an edge gives 0 there, which counts as neither sign, so the border belongs to the
    // element.
    bool anyNeg = std::any_of(d, d + 4, [](float v) { return v < 0; });
    bool anyPos = std::any_of(d, d + 4, [](float v) { return v > 0; });
    if (anyNeg && anyPos) return false;
    return anyNeg || anyPos;  // a collapsed quad (zero size) takes nothing
}

void RectTransform::Describe(Schema<RectTransform>& s) {
    SR_FIELDS(s, RectTransform, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

SR_REGISTER_COMPONENT(RectTransform)

}  // namespace eng
