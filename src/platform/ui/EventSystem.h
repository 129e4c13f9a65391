#pragma once
// Turns the pointers of each frame (eng::Input::Pointers) into interface events. A press goes
// to the first PointerHandler, active and enabled, on the topmost hit graphic's object or one
// of its parents; a graphic that takes pointers but has no handler above it swallows the
// press. That handler then gets the pointer's drags and its release, and a click when the
// release hits the same handler. Each pointer (mouse, every finger) is followed on its own.
// Runs in the services' update, after the behaviours' Update; installed by the first Canvas
// or Button.
#include <map>

#include "platform/core/Engine.h"
#include "platform/ui/PointerHandler.h"

namespace eng {

class Graphic;

class EventSystem : public Service {
  public:
    void Update() override;
    void SceneUnloaded() override { presses_.clear(); }

    // The handler (as a component) that a pointer pressed, or null.
    Component* PressedBy(int pointerId) const;
    // Whether an interface element that takes pointers lies under a screen point.
    bool IsPointerOverInterface(Vector2 screenPoint) const;

  private:
    struct Press {
        Ref<Component> handler;  // null: the press hit nothing that takes it
        Vector2 pressPosition{0};
        Vector2 lastPosition{0};
    };
    Component* HandlerAt(Vector2 screenPoint) const;
    void Release(int id, Press& press, Vector2 position, bool mayClick);

    std::map<int, Press> presses_;
};

}  // namespace eng
