#pragma once
// Starts a landslide when the vehicle's cab enters: the warning sign, a camera shake, and the
// rocks under RockParnet fall under physics. Runs once: the object destroys itself.
#include "platform/core/Engine.h"

class LandSliding : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> RockParnet;  // the rocks, each with a body that starts kinematic
    eng::Ref<eng::GameObject> Warning;     // the warning sign

    static void Describe(eng::Schema<LandSliding>& s);
    void OnTriggerEnter(eng::Collider& other) override;
    void StartLandSliding();
};
