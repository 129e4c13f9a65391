#pragma once
// A route marker: chimes and vanishes when the player vehicle drives through it. Markers are
// not counted; the route is free.
#include "platform/core/Engine.h"

class CheckPointSCollection : public eng::Behaviour {
  public:
    static void Describe(eng::Schema<CheckPointSCollection>& s);
    void OnTriggerEnter(eng::Collider& other) override;
};
