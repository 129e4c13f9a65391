/*
 * Completes the level once the player vehicle has slowed down enough inside the destination zone.
 * The trigger callbacks set startFilling and the level controller's isTimeStoped together, on
 * entry and on exit, and Update checks the speed only while startFilling is set. LevelComplete
 * then tells the controller and destroys this object.
 */
#include "missions/ParkingScript.h"

#include "level/GameplayScript.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"

void ParkingScript::Describe(eng::Schema<ParkingScript>& s) {
    s.Field("isParked", &ParkingScript::isParked)
        .Field("parkingfill", &ParkingScript::parkingfill)
        .Operation("LevelComplete", &ParkingScript::LevelComplete);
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
    // The speed comes from the "CarSpeed" preference, which reads as 0 when nothing has stored it.
    if (eng::Prefs::GetFloat("CarSpeed", 0) >= kStoppedSpeed) return;
    GameplayScript* gs = GameplayScript::gsh;
    // isGameComplete keeps a level that is already complete from being completed again.
    if (gameObject().CompareTag("Destination") && gs && !gs->isGameComplete) LevelComplete();
}

void ParkingScript::LevelComplete() {
    if (GameplayScript::gsh) GameplayScript::gsh->GameComplete();
    eng::Destroy(&gameObject());
}
