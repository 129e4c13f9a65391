/*
 * Moves a level over to another vehicle: the level controller takes it first, then the dashboards
 * found are pointed at that vehicle's own indicators and front light. A null vehicle changes
 * nothing.
 */
#include "missions/HandOver.h"

#include "core/FindTagged.h"
#include "level/GameplayScript.h"
#include "vehicle/DashBoardControls.h"

namespace {
void TakeOverPart(eng::Ref<eng::GameObject>& part, eng::GameObject* vehicle, const char* tag) {
    eng::GameObject* mine = FindTaggedInTree(vehicle, tag);
    if (!mine || mine == part.Get()) return;
    // Read before the slot is overwritten, so a lit indicator stays lit on the new vehicle; an
    // empty slot counts as off.
    const bool on = part && part->ActiveSelf();
    part = mine;
    mine->SetActive(on);
}
}  // namespace

void HandOverVehicle(GameplayScript& gs, eng::GameObject* vehicle) {
    if (!vehicle) return;
    gs.HandOverTo(vehicle);
    for (DashBoardControls* dash : gs.gameObject().GetEngine().FindObjectsOfType<DashBoardControls>(true)) {
        TakeOverPart(dash->LeftIndicator, vehicle, "BL_Indicator");
        TakeOverPart(dash->rightIndicator, vehicle, "BR_Indicator");
        TakeOverPart(dash->frontLight, vehicle, "FrontLight");
    }
}
