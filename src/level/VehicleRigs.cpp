/*
 * Attaches the scene's shared rigs to the vehicle picked by GameConstant::vehicleNo, a zero-based
 * index into the FinalSelectedBus list. Awake re-parents the rigs, and Start later points the
 * level controller at the same vehicle. Both do the same lookup and quietly stop when the list,
 * the index or the entry is missing.
 */
#include "level/VehicleRigs.h"

#include "core/Describe.h"
#include "core/GameConstant.h"
#include "level/FinalSelectedBus.h"
#include "level/GameplayScript.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

void VehicleRigs::Describe(eng::Schema<VehicleRigs>& s) {
    SR_FIELDS(s, VehicleRigs, rigs, mounts);
}
SR_REGISTER_COMPONENT(VehicleRigs)

void VehicleRigs::Awake() {
    FinalSelectedBus* list = gameObject().GetComponent<FinalSelectedBus>();
    // The list on this very object wins; the shared Sbh reference is the fallback.
    if (!list) list = FinalSelectedBus::Sbh.Get();
    if (!list) return;
    const int n = GameConstant::vehicleNo;
    if (n < 0 || n >= int(list->Vehicles.size()) || !list->Vehicles[size_t(n)]) return;
    MountOn(*list->Vehicles[size_t(n)]);
}

void VehicleRigs::Start() {
    // The level controller exists by now; the body it releases and the brake lights it shows are
    // the chosen vehicle's.
    FinalSelectedBus* list = FinalSelectedBus::Sbh.Get();
    if (!list) return;
    const int n = GameConstant::vehicleNo;
    if (n < 0 || n >= int(list->Vehicles.size()) || !list->Vehicles[size_t(n)]) return;
    eng::GameObject* vehicle = list->Vehicles[size_t(n)].Get();
    if (auto* gs = gameObject().GetEngine().FindObjectOfType<GameplayScript>()) {
        gs->truck = vehicle;
        // Without that child the controller keeps the brake lights it already had.
        if (eng::Transform* brakes = vehicle->transform().Find("Lights/BrakeLights"))
            gs->brakeslights = &brakes->gameObject();
    }
}

void VehicleRigs::MountOn(eng::GameObject& vehicle) {
    for (size_t i = 0; i < rigs.size(); ++i) {
        eng::GameObject* rig = rigs[i].Get();
        if (!rig) continue;
        eng::Transform* mount = &vehicle.transform();
        // A short mounts list or an empty path means the root, without a warning; a named path
        // that is not found is logged.
        if (i < mounts.size() && !mounts[i].empty()) {
            if (eng::Transform* t = vehicle.transform().Find(mounts[i]))
                mount = t;
            else
                eng::Log::Warning("VehicleRigs: '" + vehicle.Name() + "' has no mount '" + mounts[i] +
                                  "'; the rig rides on its root");
        }
        rig->transform().SetParent(mount, false);
    }
}
