/*
 * Ties a truck body's visibility to this object's own: OnEnable shows the body and re-aims the
 * guidance arrow, and OnDisable hides the body again if it was this object that showed it.
 */
#include "missions/hand_overs/enableSelectedTruck.h"

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "core/ShowHide.h"
#include "missions/checkpoints/ArrowHandlerScript.h"
#include "platform/core/Reflection.h"

void enableSelectedTruck::Describe(eng::Schema<enableSelectedTruck>& s) {
    SR_FIELDS(s, enableSelectedTruck, currentTruck, alreadyActive);
    SR_OPTIONAL(s, enableSelectedTruck, TruckMeshes, "per level");
    SR_OPTIONAL(s, enableSelectedTruck, arrowTarget, "found");
}
SR_REGISTER_COMPONENT(enableSelectedTruck)

void enableSelectedTruck::OnEnable() {
    currentTruck = PrefKeys::SelectedBus.Get();
    // Must be read before Show, or a body that was already visible would be hidden by OnDisable.
    alreadyActive = IsShown(TruckMeshes);
    if (!alreadyActive) Show(TruckMeshes);
    ArrowHandlerScript* a = arrowTarget ? arrowTarget.Get() : eng::FindObjectOfType<ArrowHandlerScript>();
    if (a) a->ChangeTargetTransform();
}

void enableSelectedTruck::OnDisable() {
    if (!alreadyActive) Hide(TruckMeshes);
}
