#pragma once
// One garage vehicle's four stat bars, each the fill (0..1) the bar moves to.
#include "platform/core/Engine.h"

class StatesHandler : public eng::Behaviour {
  public:
    float sterngth = 0.5f;
    float speed = 0.5f;
    float handling = 0.5f;
    float accelaration = 0.5f;
    static void Describe(eng::Schema<StatesHandler>& s);
};
