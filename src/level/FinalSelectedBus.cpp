/*
 * Puts the player's stored vehicle into the gameplay scene and points the driving camera at it.
 * Awake copies the stored number into GameConstant::vehicleNo, and GameplayScript::Start indexes
 * the same Vehicles list with it, so a fallback vehicle has to be written there too.
 */
#include "level/FinalSelectedBus.h"

#include "core/Describe.h"
#include "core/GameConstant.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/packages/vehicle/DrivingCamera.h"

eng::Ref<FinalSelectedBus> FinalSelectedBus::Sbh;

void FinalSelectedBus::Describe(eng::Schema<FinalSelectedBus>& s) {
    SR_FIELDS(s, FinalSelectedBus, Vehicles, vehicleCam);
}
SR_REGISTER_COMPONENT(FinalSelectedBus)

void FinalSelectedBus::Awake() {
    Sbh = this;
    GameConstant::vehicleNo = PrefKeys::SelectedBus.Get();
    const int n = GameConstant::vehicleNo;
    if (n < 0 || n >= int(Vehicles.size()) || !Vehicles[size_t(n)]) {
        // A stored vehicle this scene does not carry: drive the first one it does.
        int fallback = -1;
        // Starts at 1 because entry 0 is unused. With entries 1 and 2 empty and 3 filled, fallback
        // becomes 3; with none filled it stays -1 and Awake returns without touching the camera.
        for (size_t i = 1; i < Vehicles.size() && fallback < 0; ++i)
            if (Vehicles[i]) fallback = int(i);
        eng::Log::Warning("Selected Bus " + std::to_string(n) + " is not in the vehicle list; using " +
                          std::to_string(fallback));
        if (fallback < 0) return;
        GameConstant::vehicleNo = fallback;
    }
    eng::GameObject* vehicle = Vehicles[size_t(GameConstant::vehicleNo)].Get();
    vehicle->SetActive(true);
    if (SR_REQUIRE(vehicleCam))
        if (auto* cam = vehicleCam->GetComponent<eng::DrivingCamera>()) cam->SetCameraTarget(vehicle);
}
