#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {

void FindCanvases(const Transform& t, std::vector<Canvas*>& out) {
    const GameObject& g = t.gameObject();
    if (!g.ActiveSelf()) return;
    if (Canvas* c = g.GetComponent<Canvas>()) {
        // A switched-off canvas hides its whole tree, nested canvases included.
        if (c->IsActiveAndEnabled()) out.push_back(c);
        return;
    }
    for (const Transform* ch : t.Children()) FindCanvases(*ch, out);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void CollectGraphics(const Transform& t, Canvas* canvas, bool clipped, Rect clip,
                     std::vector<UiDrawItem>& out) {
    const GameObject& g = t.gameObject();
    if (!g.ActiveSelf()) return;
    for (auto& c : g.Components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->IsActiveAndEnabled())
            out.push_back({gr, canvas, clipped, clip});
    if (const Mask* m = g.GetComponent<Mask>(); m && m->IsActiveAndEnabled())
        if (const auto* rt = g.GetComponent<RectTransform>()) {
            clip = clipped ? Intersect(clip, rt->ScreenRect()) : rt->ScreenRect();
            clipped = true;
        }
    for (const Transform* ch : t.Children()) CollectGraphics(*ch, canvas, clipped, clip, out);
}

}  // namespace

void UiDrawList::Collect(const Engine& engine, std::vector<UiDrawItem>& out) {
    thread_local std::vector<Canvas*> canvases;
    canvases.clear();
    out.clear();
    for (const GameObject* root : engine.Roots()) FindCanvases(root->transform(), canvases);
    // By sorting order, scene order among equals (an insertion sort: a few canvases, no scratch).
    for (size_t i = 1; i < canvases.size(); ++i)
        for (size_t j = i; j > 0 && canvases[j]->sortingOrder < canvases[j - 1]->sortingOrder; --j)
            std::swap(canvases[j], canvases[j - 1]);
    for (Canvas* c : canvases) CollectGraphics(c->transform(), c, false, {}, out);
}

std::vector<UiDrawItem> UiDrawList::Collect(const Engine& engine) {
    std::vector<UiDrawItem> out;
    Collect(engine, out);
    return out;
}

Graphic* UiDrawList::Raycast(const Engine& engine, Vector2 p) {
    thread_local std::vector<UiDrawItem> items;
    Collect(engine, items);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget) continue;
        if (it->clipped && !it->clip.Contains(p)) continue;
        RectTransform* rt = g->rectTransform();
        if (rt && rt->ContainsScreenPoint(p)) return g;
    }
    return nullptr;
}

}  // namespace eng
