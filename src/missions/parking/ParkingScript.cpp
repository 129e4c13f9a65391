/*
 * Stops the level clock while a "Bus" collider is in the zone and, in a zone tagged "Destination",
 * completes the level. The trigger methods only switch startFilling and the clock; Update does the
 * waiting and calls LevelComplete.
 */
#include "missions/parking/ParkingScript.h"

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "level/GameplayScript.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

void ParkingScript::Describe(eng::Schema<ParkingScript>& s) {
    SR_FIELDS(s, ParkingScript, isParked);
    SR_OPTIONAL(s, ParkingScript, parkingfill, "display");
    SR_OPERATIONS(s, ParkingScript, LevelComplete);
}
SR_REGISTER_COMPONENT(ParkingScript)

void ParkingScript::Start() {
    startFilling = false;
    isParked = false;
}

void ParkingScript::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Bus")) return;
    if (GameplayScript::gsh) GameplayScript::gsh->isTimeStoped = true;
    startFilling = true;
}

void ParkingScript::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Bus")) return;
    if (GameplayScript::gsh) GameplayScript::gsh->isTimeStoped = false;
    startFilling = false;
}

void ParkingScript::Update() {
    if (!startFilling || isParked) return;
    // There is no dwell time: at 1 km/h the zone keeps waiting, and at 0.9 the same frame goes on
    // to complete the level.
    if (PrefKeys::CarSpeed.Get() >= kStoppedSpeed) return;
    GameplayScript* gs = GameplayScript::gsh.Get();
    // Zones without the "Destination" tag get this far too, but for them only the clock is held.
    if (gameObject().CompareTag("Destination") && gs && !gs->HasEnded()) LevelComplete();
}

void ParkingScript::LevelComplete() {
    if (GameplayScript::gsh) GameplayScript::gsh->GameComplete();
    eng::Destroy(&gameObject());
}
