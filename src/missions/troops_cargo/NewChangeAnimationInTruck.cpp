/*
 * Boards soldiers in the same climb and sit stages as ChangeAnimation, sharing its climb delay but
 * keeping a seat count of its own. Seating ends with the soldier hidden: no handbrake is switched
 * and no truck is told to start.
 */
#include "missions/troops_cargo/NewChangeAnimationInTruck.h"

#include "core/Describe.h"
#include "core/PlayedLevel.h"
#include "missions/troops_cargo/ChangeAnimation.h"
#include "platform/core/Reflection.h"
#include "platform/packages/waypoint/WaypointPath.h"
#include "platform/physics/Collider.h"

int NewChangeAnimationInTruck::armyPersonNumber = 0;

void NewChangeAnimationInTruck::Describe(eng::Schema<NewChangeAnimationInTruck>& s) {
    SR_FIELDS(s, NewChangeAnimationInTruck, paths, armyPersonsTruck1);
    SR_OPERATIONS(s, NewChangeAnimationInTruck, changePath);
}
SR_REGISTER_COMPONENT(NewChangeAnimationInTruck)

void NewChangeAnimationInTruck::Start() {
    // The count is static, so all instances fill one common row of seats, and starting any of them
    // sets it back to the first.
    armyPersonNumber = 0;
    currenLevel = PlayedLevel::Get();
}

void NewChangeAnimationInTruck::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject* soldier = boarding::SoldierOf(other);
    if (!soldier) return;
    if (gameObject().CompareTag("1") && boarding::SeatRig::Climb(soldier)) {
        ArmyPerson_ = soldier;
        // Several soldiers may be climbing within the delay, so the queue, not ArmyPerson_, tells
        // changePath whom to send on.
        climbing_.Push(soldier);
        Invoke("changePath", ChangeAnimation::kClimbTime);
    }
    if (gameObject().CompareTag("SetAnim")) {
        boarding::SeatRig::Sit(soldier, armyPersonsTruck1, armyPersonNumber, "NewChangeAnimationInTruck",
                               loggedSeat_);
        soldier->SetActive(false);
    }
}

void NewChangeAnimationInTruck::changePath() {
    eng::GameObject* soldier = climbing_.Pop();
    if (boarding::LevelOver()) return;
    boarding::SeatRig::ToSeat(soldier, paths, "NewChangeAnimationInTruck", loggedPath_);
}
