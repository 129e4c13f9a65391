#include "vehicle/StopAndStartCar.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "level/GameplayScript.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"

void StopAndStartCar::Describe(eng::Schema<StopAndStartCar>& s) {
    SR_FIELDS(s, StopAndStartCar, car, gameStarted);
}
SR_REGISTER_COMPONENT(StopAndStartCar)

void StopAndStartCar::Start() {
    gameStarted = false;
}

void StopAndStartCar::Update() {
    if (gameStarted) return;
    // No level controller in the scene (a showroom, a fixture): nothing to wait for, nothing done.
    GameplayScript* level = GameplayScript::gsh.Get();
    if (!level || !level->IsGameStarted) return;
    gameStarted = true;
    if (!SR_REQUIRE(car)) return;
    if (auto* body = car->GetComponent<eng::Rigidbody>()) body->SetIsKinematic(false);
}
