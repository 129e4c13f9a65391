#pragma once
// A coin icon of the interface turning about its own vertical axis at -300 degrees per second of
// game time: it stands still while the game is paused at time scale 0.
#include "platform/core/Engine.h"

class HudRotateCoin : public eng::Behaviour {
  public:
    static void Describe(eng::Schema<HudRotateCoin>& s);
    void Update() override;
};
