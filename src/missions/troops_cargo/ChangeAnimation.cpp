/*
 * Moves soldiers through the two boarding stages, with the object's tag choosing which stage a
 * trigger performs. At the climbing place a soldier is queued and changePath sends him on after
 * kClimbTime; at the seats he is replaced by a seated model and the level's ArmySettingInTruck is
 * notified.
 */
#include "missions/troops_cargo/ChangeAnimation.h"

#include "core/Describe.h"
#include "core/PlayedLevel.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "missions/troops_cargo/ArmySettingInTruck.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/packages/waypoint/WaypointPath.h"
#include "platform/physics/Collider.h"

int ChangeAnimation::armyPersonNumber = 0;

void ChangeAnimation::Describe(eng::Schema<ChangeAnimation>& s) {
    SR_FIELDS(s, ChangeAnimation, paths, armyScript, handbrake, armyPersonsTruck1);
    SR_OPERATIONS(s, ChangeAnimation, changePath);
}
SR_REGISTER_COMPONENT(ChangeAnimation)

void ChangeAnimation::Start() {
    armyPersonNumber = 0;
    currenLevel = PlayedLevel::Get();
}

void ChangeAnimation::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject* soldier = boarding::SoldierOf(other);
    if (!soldier) return;
    if (gameObject().CompareTag("1") && boarding::SeatRig::Climb(soldier)) {
        ArmyPerson_ = soldier;
        climbing_.Push(soldier);
        Invoke("changePath", kClimbTime);
    }
    if (gameObject().CompareTag("SetAnim")) {
        boarding::SeatRig::Sit(soldier, armyPersonsTruck1, armyPersonNumber, "ChangeAnimation", loggedSeat_);
        if (SR_REQUIRE(handbrake)) {
            eng::Transform& hb = handbrake->transform();
            if (hb.ChildCount() > 0) hb.GetChild(0)->gameObject().SetActive(true);
            if (hb.ChildCount() > 1) hb.GetChild(1)->gameObject().SetActive(false);
        }
        // Must come before startTruck, which returns early while any soldier is still shown.
        soldier->SetActive(false);
        // Level 1 uses element 0. A level of 0 wraps to a huge index, fails the size test and ends
        // in the warning.
        const size_t i = size_t(currenLevel - 1);
        if (i < armyScript.size() && armyScript[i]) {
            armyScript[i]->startTruck();
        } else if (!loggedScript_) {
            eng::Log::Warning("ChangeAnimation: no armyScript for level " + std::to_string(currenLevel));
            loggedScript_ = true;
        }
    }
}

void ChangeAnimation::changePath() {
    // Popped before the level check, so each delayed call removes its own queue entry even when
    // nobody is sent on.
    eng::GameObject* soldier = climbing_.Pop();
    if (boarding::LevelOver()) return;
    boarding::SeatRig::ToSeat(soldier, paths, "ChangeAnimation", loggedPath_);
}
