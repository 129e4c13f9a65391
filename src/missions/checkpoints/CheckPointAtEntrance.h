#pragma once
// A barrier gate: lifts while the player vehicle passes ("OpenRod" on enter, "CloseRod" on
// leave). Each enter and leave plays its clip again, replacing the other one.
#include "platform/core/Engine.h"

namespace eng {
class Animation;
}

class CheckPointAtEntrance : public eng::Behaviour {
  public:
    eng::Ref<eng::Animation> gate;

    static void Describe(eng::Schema<CheckPointAtEntrance>& s);
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};
