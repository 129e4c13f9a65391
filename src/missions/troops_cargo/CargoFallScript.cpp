/*
 * Turns a piece of cargo's contact with the ground into either a revive offer or a lost level. The
 * pieces share their state through GameplayScript: cargofalls blocks further falls while it is
 * set, and afterreward_cargofal selects the outcome.
 */
#include "missions/troops_cargo/CargoFallScript.h"

#include "core/Describe.h"
#include "core/GameConstant.h"
#include "core/ShowHide.h"
#include "level/GameplayScript.h"
#include "missions/troops_cargo/TroopBoarding.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

void CargoFallScript::Describe(eng::Schema<CargoFallScript>& s) {
    SR_OPERATIONS(s, CargoFallScript, levelFail, WatchVideo_CargoFall);
}
SR_REGISTER_COMPONENT(CargoFallScript)

void CargoFallScript::OnCollisionEnter(eng::Collision& c) {
    if (!c.collider || !c.collider->gameObject().CompareTag("cargofall")) return;
    GameplayScript* gs = GameplayScript::gsh.Get();
    // One fall is handled at a time, and none once the level is over.
    if (!gs || gs->cargofalls || gs->HasEnded()) return;
    gs->cargofalls = true;
    if (gs->afterreward_cargofal)
        levelFail();
    else
        WatchVideo_CargoFall();
}

void CargoFallScript::levelFail() {
    GameplayScript* gs = GameplayScript::gsh.Get();
    // Checked again here because this is also a registered operation, which can run without
    // passing through OnCollisionEnter.
    if (!gs || gs->HasEnded()) return;
    Hide(gs->RewardedVideoDialogue_cargofall);
    gs->ShowGameOverDialog();
}

void CargoFallScript::WatchVideo_CargoFall() {
    GameplayScript* gs = GameplayScript::gsh.Get();
    if (!gs || gs->HasEnded()) return;
    // The limit is inclusive: vehicle 3 is frozen, vehicle 4 is left moving while the offer is
    // shown.
    if (GameConstant::vehicleNo <= kLastTruck) boarding::SetKinematic(gs->truck.Get(), true);
    Show(gs->RewardedVideoDialogue_cargofall);
    Hide(gs->drums);
    Hide(gs->woodlogs);
}
