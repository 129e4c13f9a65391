#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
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

void CollectGraphics(const Transform& t, Canvas* canvas, std::vector<UiDrawItem>& out) {
    const GameObject& g = t.gameObject();
    if (!g.ActiveSelf()) return;
    for (auto& c : g.Components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->IsActiveAndEnabled())
            out.push_back({gr, canvas});
    for (const Transform* ch : t.Children()) CollectGraphics(*ch, canvas, out);
}

}  // namespace

std::vector<UiDrawItem> UiDrawList::Collect(const Engine& engine) {
    std::vector<Canvas*> canvases;
    for (const GameObject* root : engine.Roots()) FindCanvases(root->transform(), canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiDrawItem> out;
    for (Canvas* c : canvases) CollectGraphics(c->transform(), c, out);
    return out;
}

Graphic* UiDrawList::Raycast(const Engine& engine, Vector2 p) {
    std::vector<UiDrawItem> items = Collect(engine);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget) continue;
        RectTransform* rt = g->rectTransform();
        if (rt && rt->ContainsScreenPoint(p)) return g;
    }
    return nullptr;
}

}  // namespace eng
