#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {

// Every canvas on an active object that is not inside another one (a nested canvas draws with
// the one around it), switched on or not: a switched-off canvas hides its whole tree.
void FindCanvases(const Transform& t, std::vector<Canvas*>& out) {
    const GameObject& g = t.gameObject();
    if (!g.ActiveSelf()) return;
    if (Canvas* c = g.GetComponent<Canvas>()) {
        out.push_back(c);
        return;
    }
    for (const Transform* ch : t.Children()) FindCanvases(*ch, out);
}

// Every graphic on the active objects under a canvas, in drawing order, with the nearest object
// above it that carries a Mask (its clip is measured each frame: layouts move without the
// hierarchy changing).
void CollectGraphics(const Transform& t, Canvas* canvas, const Transform* masked,
                     std::vector<UiDrawItem>& out) {
    const GameObject& g = t.gameObject();
    if (!g.ActiveSelf()) return;
    for (auto& c : g.Components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get())) out.push_back({gr, canvas, false, {}, masked});
    if (g.GetComponent<Mask>()) masked = &t;
    for (const Transform* ch : t.Children()) CollectGraphics(*ch, canvas, masked, out);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The intersection of the switched-on masks from this object up to its canvas.
void ClipOf(UiDrawItem& item) {
    for (const Transform* t = item.maskedBy; t; t = t->Parent()) {
        const Mask* m = t->gameObject().GetComponent<Mask>();
        const RectTransform* rt = t->gameObject().GetComponent<RectTransform>();
        if (m && rt && m->IsActiveAndEnabled()) {
            item.clip = item.clipped ? Intersect(item.clip, rt->ScreenRect()) : rt->ScreenRect();
            item.clipped = true;
        }
        if (item.canvas && t == &item.canvas->transform()) break;
    }
}

// What the walks found, kept until the scene's shape changes; each frame only reads the
// switches (a canvas, a graphic) and the canvases' sorting order.
struct Found {
    const Engine* engine = nullptr;
    uint64_t stamp = ~uint64_t(0);
    std::vector<Canvas*> canvases;
    std::vector<size_t> first;  // per canvas: where its graphics start in items (one more at the end)
    std::vector<UiDrawItem> items;
    std::vector<size_t> order;  // this frame's canvases by sorting order
};

Found& Refreshed(const Engine& engine) {
    thread_local Found f;
    if (f.engine == &engine && f.stamp == GameObject::HierarchyStamp()) return f;
    f.engine = &engine;
    f.stamp = GameObject::HierarchyStamp();
    f.canvases.clear();
    f.items.clear();
    f.first.clear();
    for (const GameObject* root : engine.Roots()) FindCanvases(root->transform(), f.canvases);
    for (Canvas* c : f.canvases) {
        f.first.push_back(f.items.size());
        CollectGraphics(c->transform(), c, nullptr, f.items);
    }
    f.first.push_back(f.items.size());
    return f;
}

}  // namespace

void UiDrawList::Collect(const Engine& engine, std::vector<UiDrawItem>& out) {
    Found& f = Refreshed(engine);
    out.clear();
    f.order.clear();
    for (size_t i = 0; i < f.canvases.size(); ++i)
        if (f.canvases[i]->IsActiveAndEnabled()) f.order.push_back(i);
    // By sorting order, scene order among equals (an insertion sort: a few canvases, no scratch).
    for (size_t i = 1; i < f.order.size(); ++i)
        for (size_t j = i;
             j > 0 && f.canvases[f.order[j]]->sortingOrder < f.canvases[f.order[j - 1]]->sortingOrder; --j)
            std::swap(f.order[j], f.order[j - 1]);
    for (size_t k : f.order)
        for (size_t i = f.first[k]; i < f.first[k + 1]; ++i)
            if (f.items[i].graphic->IsActiveAndEnabled()) {
                out.push_back(f.items[i]);
                if (out.back().maskedBy) ClipOf(out.back());
            }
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
