/*
 * Couples tractor and trailer in two steps. A collider tagged "Joint" runs JointFixing, which
 * hides both separate vehicles, shows the combined truck, hands the level over to it and opens the
 * objective dialog. A click on that dialog's OK button then runs GoOn, which saves the checkpoint
 * and shows the camera view and the parking zone. The isJoint flag lets the coupling run once per
 * start, and confirm_ with token_ hold the click subscription until it fires or the object is
 * destroyed.
 */
#include "missions/hand_overs/JointScript.h"

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "level/GameplayScript.h"
#include "missions/checkpoints/CheckPointScript.h"
#include "missions/hand_overs/HandOver.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void JointScript::Describe(eng::Schema<JointScript>& s) {
    SR_FIELDS(s, JointScript, isJoint, Back, cameraView, FrontPos, FinalTruck, ParkingPosition);
    SR_OPTIONAL(s, JointScript, Front, "driven");
    SR_OPERATIONS(s, JointScript, JointFixing, GoOn);
}
SR_REGISTER_COMPONENT(JointScript)

void JointScript::Start() {
    isJoint = false;
    Hide(cameraView);
}

void JointScript::OnDestroy() {
    StopListening();
}

void JointScript::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("Joint") && !isJoint) JointFixing();
}

void JointScript::JointFixing() {
    // Tested here as well as in the trigger, because JointFixing is public and also listed as an
    // operation, so it can be reached without the trigger.
    if (isJoint) return;
    isJoint = true;
    GameplayScript* gs = GameplayScript::gsh.Get();
    // Read before the hand-over below. With Front empty and no level controller this stays null,
    // and the tractor steps are skipped.
    eng::GameObject* front = Front ? Front.Get() : (gs ? gs->BUS.Get() : nullptr);
    if (front) {
        if (auto* rb = front->GetComponent<eng::Rigidbody>()) rb->SetIsKinematic(true);
        if (SR_REQUIRE(FrontPos)) {
            front->transform().SetPosition(FrontPos->transform().Position());
            front->transform().SetRotation(FrontPos->transform().Rotation());
        }
        front->SetActive(false);
    }
    Hide(Back);
    Show(FinalTruck);
    if (gs) {
        if (SR_REQUIRE(FinalTruck)) HandOverVehicle(*gs, FinalTruck.Get());
        gs->ShowObjectiveDialog();
        SetText(gs->objectiveText, CheckPointScript::kObjective);
    }
    if (eng::GameObject* mark = eng::GameObject::Find("Chekpoint")) gameObject().GetEngine().Destroy(mark);
    if (gs) gs->GearButtonClicked();
    ListenForConfirmation();
}

// GoOn answers the objective dialog's confirmation: its OK button calls it once.
void JointScript::ListenForConfirmation() {
    GameplayScript* gs = GameplayScript::gsh.Get();
    if (!gs || !gs->ObjectiveDialog) return;
    eng::Button* ok = nullptr;
    // No early exit: if several buttons carry the binding, the last one found is used.
    for (eng::Button* b : gs->ObjectiveDialog->GetComponentsInChildren<eng::Button>(true))
        for (auto& binding : b->onClick)
            if (binding.operation == "okButtonClicked") ok = b;
    if (!ok) {
        eng::Log::Warning("JointScript: the objective dialog has no OK button; GoOn is not bound");
        return;
    }
    // Drops an earlier subscription first, so a repeated call still leaves one GoOn per click.
    StopListening();
    confirm_ = ok;
    token_ = ok->Clicked.Subscribe([this] {
        StopListening();
        GoOn();
    });
}

void JointScript::StopListening() {
    // Token 0 means nothing is subscribed. Clearing both fields makes a second call, such as the
    // one from OnDestroy after a click, do nothing.
    if (confirm_ && token_) confirm_->Clicked.Unsubscribe(token_);
    confirm_ = nullptr;
    token_ = 0;
}

void JointScript::GoOn() {
    PrefKeys::CheckPointStatus.Set(1);
    Show(cameraView);
    Show(ParkingPosition);
}
