#pragma once
// Builds small interfaces for tests: a canvas on a 960 x 640 screen (one pixel per unit) and
// elements placed by their centre in screen pixels.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

inline eng::Canvas* MakeCanvas(eng::Engine& e, int sortingOrder = 0, const std::string& name = "Canvas") {
    eng::GameObject* g = e.CreateObject(name);
    g->AddComponent<eng::RectTransform>();
    auto* c = g->AddComponent<eng::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

// An image centred at a screen point (pixels, y down) under parent.
inline eng::Image* MakeImage(eng::Engine& e, eng::Transform& parent, const std::string& name,
                             eng::Vector2 centre, eng::Vector2 size) {
    eng::GameObject* g = e.CreateObject(name);
    g->transform().SetParent(&parent, false);
    auto* r = g->AddComponent<eng::RectTransform>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = {centre.x, 640 - centre.y};
    r->sizeDelta = size;
    return g->AddComponent<eng::Image>();
}

inline eng::Button* MakeButton(eng::Engine& e, eng::Transform& parent, const std::string& name,
                               eng::Vector2 centre, eng::Vector2 size = {100, 50}) {
    eng::Image* img = MakeImage(e, parent, name, centre, size);
    return img->gameObject().AddComponent<eng::Button>();
}

// A tap: down and up at one point, over two frames.
inline void Tap(eng::Engine& e, eng::Vector2 at, int id = 0) {
    eng::Input::PointerDown(id, at);
    e.Frame(1.f / 60);
    eng::Input::PointerUp(id, at);
    e.Frame(1.f / 60);
}

}  // namespace uitest
