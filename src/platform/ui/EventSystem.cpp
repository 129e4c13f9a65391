/*
 * Follows each pointer from press to release and calls the handler it pressed. Update stores a
 * Press per pointer id in presses_, picks its handler through HandlerAt, sends drags to that same
 * handler and ends the press through Release. Handlers may run code that empties presses_, so
 * entries are looked up again after a callback and are erased before Release is called.
 */
#include "platform/ui/EventSystem.h"

#include <vector>

#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"

namespace eng {

namespace {
// A cast sideways: Component and PointerHandler are separate bases, joined only in classes such as
// Button, so the match has to be found at run time.
PointerHandler* AsHandler(Component* c) {
    return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}
}  // namespace

Component* EventSystem::HandlerAt(Vector2 p) const {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    Graphic* hit = UiDrawList::Raycast(*engine, p);
    if (!hit) return nullptr;
    // Starts at the hit graphic itself and climbs, so a press on a label inside a button reaches
    // the button. On one object the first matching component wins.
    for (const Transform* t = &hit->transform(); t; t = t->Parent())
        for (auto& c : t->gameObject().Components())
            if (AsHandler(c.get()) && c->IsActiveAndEnabled()) return c.get();
    return nullptr;
}

Component* EventSystem::PressedBy(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it == presses_.end() ? nullptr : it->second.handler.Get();
}

bool EventSystem::IsPointerOverInterface(Vector2 p) const {
    Engine* engine = Engine::CurrentOrNull();
    return engine && UiDrawList::Raycast(*engine, p) != nullptr;
}

void EventSystem::Release(int id, Press& press, Vector2 position, bool mayClick) {
    Component* c = press.handler.Get();
    // A handler disabled during the press gets no release; Button drops its held pointers in
    // OnDisable to match.
    if (!c || !c->IsActiveAndEnabled()) return;
    PointerEvent e{id, position, press.pressPosition, position - press.lastPosition};
    Ref<Component> handler(c);
    AsHandler(c)->OnPointerUp(e);
    // OnPointerUp may have destroyed or disabled the handler, so the reference is tested again
    // before the click.
    if (!mayClick || !handler || !handler->IsActiveAndEnabled()) return;
    if (HandlerAt(position) == handler.Get()) AsHandler(handler.Get())->OnPointerClick(e);
}

void EventSystem::Update() {
    // Copy: a handler may change the pointers (tests feeding input from a callback).
    std::vector<Pointer> pointers = Input::Pointers();
    for (const Pointer& p : pointers) {
        if (p.pressed) {
            // A new press on an id still held means its release was never seen; the old press ends
            // first, without a click.
            if (auto it = presses_.find(p.id); it != presses_.end()) {
                Press old = it->second;
                presses_.erase(it);
                Release(p.id, old, p.position, false);
            }
            Press press;
            press.pressPosition = press.lastPosition = p.position;
            press.handler = HandlerAt(p.position);
            // Stored before OnPointerDown, so PressedBy already answers inside the callback. A
            // press that found no handler is stored too.
            presses_[p.id] = press;
            if (Component* c = press.handler.Get())
                AsHandler(c)->OnPointerDown({p.id, p.position, p.position, Vector2(0)});
        }
        auto it = presses_.find(p.id);
        if (it == presses_.end()) continue;
        Press& press = it->second;
        if (p.position != press.lastPosition) {
            if (Component* c = press.handler.Get(); c && c->IsActiveAndEnabled())
                AsHandler(c)->OnPointerDrag(
                    {p.id, p.position, press.pressPosition, p.position - press.lastPosition});
            // The handler may have released everything (a scene switch); look the press up again.
            it = presses_.find(p.id);
            if (it == presses_.end()) continue;
            it->second.lastPosition = p.position;
        }
        // Not chained to the press branch: a tap pressed and released within one frame gets down,
        // up and click in this pass.
        if (p.released || !p.down) {
            Press done = it->second;
            presses_.erase(it);
            Release(p.id, done, p.position, true);
        }
    }
    // Pointers that vanished without a release (input reset, focus lost): no click.
    std::vector<int> gone;
    // Ids are collected first because releasing erases from the map being walked.
    for (auto& [id, press] : presses_) {
        bool present = false;
        for (const Pointer& p : pointers) present = present || p.id == id;
        if (!present) gone.push_back(id);
    }
    for (int id : gone) {
        auto it = presses_.find(id);
        if (it == presses_.end()) continue;
        Press done = it->second;
        presses_.erase(it);
        Release(id, done, done.lastPosition, false);
    }
}

}  // namespace eng
