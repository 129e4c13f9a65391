#pragma once
// Shows a truck body while this object is shown and turns the guidance arrow to the
// destination each time it is shown.
#include "platform/core/Engine.h"

class ArrowHandlerScript;

class enableSelectedTruck : public eng::Behaviour {
  public:
    eng::Ref<eng::GameObject> TruckMeshes;
    eng::Ref<ArrowHandlerScript> arrowTarget;  // the scene's arrow when left empty
    int currentTruck = 1;                      // "Selected Bus" when enabled
    bool alreadyActive = false;                // the body was already shown when enabled

    static void Describe(eng::Schema<enableSelectedTruck>& s);
    void OnEnable() override;
    void OnDisable() override;
};
