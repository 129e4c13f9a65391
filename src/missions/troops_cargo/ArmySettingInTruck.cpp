/*
 * Directs a troop boarding from the truck's arrival until driving resumes. The trigger or a direct
 * call to StartAnimation swaps cameras, freezes the truck and starts the chain of Walk coroutines.
 * Later startTruck is called as soldiers sit down, and the call that finds none of them still
 * shown starts Release, which undoes the swap and the freeze.
 */
#include "missions/troops_cargo/ArmySettingInTruck.h"

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "level/GameplayScript.h"
#include "missions/troops_cargo/TroopBoarding.h"
#include "platform/core/Reflection.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/physics/BoxCollider.h"

int ArmySettingInTruck::countInLevel2 = 3;

void ArmySettingInTruck::Describe(eng::Schema<ArmySettingInTruck>& s) {
    SR_FIELDS(s, ArmySettingInTruck, mainCamera, OtherCamera, controls, armyPerson);
    SR_OPTIONAL(s, ArmySettingInTruck, truck, "driven");
    SR_OPERATIONS(s, ArmySettingInTruck, StartAnimation, startTruck);
}
SR_REGISTER_COMPONENT(ArmySettingInTruck)

eng::GameObject* ArmySettingInTruck::Truck() const {
    if (truck) return truck.Get();
    GameplayScript* gs = GameplayScript::gsh.Get();
    return gs ? gs->BUS.Get() : nullptr;
}

void ArmySettingInTruck::OnTriggerEnter(eng::Collider& other) {
    // Only the player's vehicle boards troops, not a soldier or a passing car.
    if (!boarding::IsPlayerVehicle(other)) return;
    if (auto* box = gameObject().GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
    StartAnimation();
}

void ArmySettingInTruck::StartAnimation() {
    if (started_) return;  // both starts may fire; the soldiers set off once
    started_ = true;
    Hide(mainCamera);
    Show(OtherCamera);
    boarding::SetKinematic(Truck(), true);
    Hide(controls);
    StartCoroutine(Walk(0, kFirstDelay));
}

// Each call sends one soldier and then starts the next, so three soldiers leave at 0.5, 1.5 and
// 2.5 s. An empty slot still uses its second, and the chain stops when the level is over.
eng::Routine ArmySettingInTruck::Walk(size_t index, float delay) {
    co_await eng::Seconds(delay);
    if (boarding::LevelOver()) co_return;
    if (index < armyPerson.size() && armyPerson[index]) {
        eng::GameObject* soldier = armyPerson[index].Get();
        if (auto* m = boarding::MoverOf(soldier)) m->SetEnabled(true);
        boarding::PlayClip(soldier, "walk");
    }
    if (index + 1 < armyPerson.size()) StartCoroutine(Walk(index + 1, kNextDelay));
}

void ArmySettingInTruck::startTruck() {
    // Relies on the caller having deactivated the seated soldier first, as ChangeAnimation does;
    // otherwise he would still count as waiting and the truck would stay frozen.
    for (auto& p : armyPerson)
        if (IsShown(p)) return;
    if (releasing_) return;
    releasing_ = true;
    StartCoroutine(Release());
}

eng::Routine ArmySettingInTruck::Release() {
    co_await eng::Seconds(kReleaseDelay);
    if (boarding::LevelOver()) co_return;  // never free the truck behind an end dialog
    Show(mainCamera);
    Hide(OtherCamera);
    boarding::SetKinematic(Truck(), false);
    Show(controls);
}
