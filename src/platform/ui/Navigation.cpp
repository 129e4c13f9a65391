/*
 * Lets keys and controllers find, focus and click buttons by hit-testing the screen. One test, a
 * raycast at the button's centre, serves the searches, the focus moves and the click alike, so a
 * key does not reach a button that another handler covers there. The focus is a reference plus a
 * shown flag: a move sets both, a pointer press clears just the flag, and Update drops both when
 * the button is no longer reachable.
 */
#include "platform/ui/Navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/ActiveComponents.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDrawList.h"

namespace eng {

namespace {
bool CentreOf(const Button& b, Vector2& out) {
    auto* rt = b.gameObject().GetComponent<RectTransform>();
    if (!rt) return false;
    out = rt->ScreenRect().Center();
    return true;
}
}  // namespace

bool Navigation::IsReachable(const Button& b) {
    if (!b.interactable || !b.IsActiveAndEnabled()) return false;
    Vector2 c{0};
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !CentreOf(b, c)) return false;
    // Off the screen (a panel slid away): not there for a key either.
    if (c.x < 0 || c.y < 0 || c.x >= float(Device::ScreenWidth()) || c.y >= float(Device::ScreenHeight()))
        return false;
    // The hit may be a label or icon on top of the button, so it is not compared with the button
    // itself; the walk below climbs from it to the handler.
    Graphic* hit = UiDrawList::Raycast(*engine, c);
    if (!hit) return false;
    // The first pointer handler above the hit takes the press, as the event system decides.
    for (const Transform* t = &hit->transform(); t; t = t->Parent())
        for (auto& comp : t->gameObject().Components())
            if (dynamic_cast<PointerHandler*>(comp.get()) && comp->IsActiveAndEnabled())
                return comp.get() == &b;
    return false;
}

std::vector<Button*> Navigation::ReachableButtons() {
    std::vector<Button*> out;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return out;
    for (Button* b : engine->FindObjectsOfType<Button>())
        if (IsReachable(*b)) out.push_back(b);
    return out;
}

void Navigation::ActiveButtons(std::vector<Button*>& out) {
    out.clear();
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    // Asked several times a frame (the key hints, the focus): the walk runs when the scene changed.
    thread_local ActiveComponents<Button> buttons;
    for (Button* b : buttons.Get(*engine))
        if (b->Enabled()) out.push_back(b);
}

Button* Navigation::FindByOperation(std::string_view operation, const std::vector<Button*>& among) {
    for (Button* b : among) {
        bool match = false;
        for (auto& binding : b->onClick) match = match || binding.operation == operation;
        if (match && IsReachable(*b)) return b;
    }
    return nullptr;
}

Button* Navigation::FindByOperation(const std::vector<std::string>& operations) {
    thread_local std::vector<Button*> all;
    ActiveButtons(all);
    // The outer loop runs over the operations, so a reachable button for the first one wins even
    // when a button for the second stands earlier in the list.
    for (const std::string& op : operations)
        if (Button* b = FindByOperation(op, all)) return b;
    return nullptr;
}

Button* Navigation::Focused() const {
    return focused_.Get();
}

void Navigation::SetFocus(Button* b) {
    focused_ = b;
    shown_ = b != nullptr;
}

bool Navigation::Move(Vector2 d) {
    const std::vector<Button*> all = ReachableButtons();
    if (all.empty()) return false;
    Button* current = Focused();
    Vector2 from{0};
    // The last test also fills from, the centre the directional search measures from. A focus that
    // is no longer reachable counts as none.
    if (!current || !IsReachable(*current) || !CentreOf(*current, from)) {
        // Nothing focused yet: the first press shows the top-left button.
        Button* best = nullptr;
        float bestScore = std::numeric_limits<float>::max();
        for (Button* b : all) {
            Vector2 c{0};
            CentreOf(*b, c);
            // Height weighs four times as much as x: a centre at (400, 100) scores 800 and beats
            // (100, 200) with 900.
            if (float s = c.y * 4 + c.x; s < bestScore) bestScore = s, best = b;
        }
        SetFocus(best);
        return true;
    }
    if (!shown_) {  // the focus was hidden by a pointer: show it where it was
        shown_ = true;
        return true;
    }
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0) return false;
    d = d / len;
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : all) {
        if (b == current) continue;
        Vector2 c{0};
        CentreOf(*b, c);
        const Vector2 v = c - from;
        const float along = v.x * d.x + v.y * d.y;
        // Leaves out buttons behind the focus or level with it; moving right, one straight below
        // has along 0.
        if (along <= 1) continue;
        // Moving right, a button at offset (100, 0) scores 100 and one at (50, 40) scores 50 + 2.5
        // * 40 = 150, so the farther one in line wins.
        const float across = std::fabs(v.x * d.y - v.y * d.x);
        // Straight ahead beats nearer but far off to the side.
        if (float s = along + 2.5f * across; s < bestScore) bestScore = s, best = b;
    }
    if (!best) return false;
    SetFocus(best);
    return true;
}

bool Navigation::Next() {
    std::vector<std::pair<Vector2, Button*>> all;
    for (Button* b : ReachableButtons()) {
        Vector2 c{0};
        if (CentreOf(*b, c)) all.emplace_back(c, b);
    }
    if (all.empty()) return false;
    // Centres within a few pixels of the row's first height count as one row.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first.y < b.first.y; });
    // Rows are cut first and sorted by x afterwards, because a tolerance inside a single
    // comparison would not give a consistent order. Heights 100, 106 and 110 make two rows: 110 is
    // within 8 of 106 but not of 100, where the row starts.
    for (size_t start = 0; start < all.size();) {
        size_t end = start + 1;
        while (end < all.size() && all[end].first.y - all[start].first.y <= 8) ++end;
        std::sort(all.begin() + long(start), all.begin() + long(end),
                  [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
        start = end;
    }
    Button* current = Focused();
    size_t next = 0;
    // A hidden focus is shown in place before it moves on. After the last button the remainder
    // gives 0, and a focus missing from the list leaves next at 0.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].second == current) next = shown_ ? (i + 1) % all.size() : i;
    SetFocus(all[next].second);
    return true;
}

bool Navigation::ClickFocused() {
    Button* b = Focused();
    // Reachability is tested again here, since a dialog may have opened after the last Update.
    if (!shown_ || !b || !IsReachable(*b)) return false;
    return b->Click();
}

void Navigation::Update() {
    for (const Pointer& p : Input::Pointers())
        if (p.pressed) shown_ = false;
    if (Button* b = Focused(); b && !IsReachable(*b)) {
        focused_ = nullptr;
        shown_ = false;
    }
}

void Navigation::SceneUnloaded() {
    focused_ = nullptr;
    shown_ = false;
}

}  // namespace eng
