#pragma once
// The boarding point beside a group of soldiers: the player vehicle driving in starts the
// boarding of the ArmySettingInTruck on the parent object, and the point goes away.
#include "platform/core/Engine.h"

namespace eng {
class Image;
}

class parkingAtPoint : public eng::Behaviour {
  public:
    eng::Ref<eng::Image> parkingfill;
    bool isSitting_called = false;

    static void Describe(eng::Schema<parkingAtPoint>& s);
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};
