#pragma once
// Takes a landslide's warning sign down once the vehicle's cab is past; fires once.
#include "platform/core/Engine.h"

class RemoveWarning : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> warning;

    static void Describe(eng::Schema<RemoveWarning>& s);
    void OnTriggerEnter(eng::Collider& other) override;
    void Remove();
};
