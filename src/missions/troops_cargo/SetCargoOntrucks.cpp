/*
 * Runs the loading stop as a chain started by a trigger contact. Entry refreshes the objective
 * text and the parking display, then, guarded by Once, freezes the truck and calls showOBjective,
 * which opens the level's side colliders and dialog and starts LoadDrums. Level() finds the
 * controller anew at each stage, and the controller's own members fill in for the dialog, text and
 * truck references left empty here.
 */
#include "missions/troops_cargo/SetCargoOntrucks.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "level/GameplayScript.h"
#include "missions/checkpoints/ArrowHandlerScript.h"
#include "missions/troops_cargo/TroopBoarding.h"
#include "platform/animation/Animator.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void SetCargoOntrucks::Describe(eng::Schema<SetCargoOntrucks>& s) {
    SR_FIELDS(s, SetCargoOntrucks, drums_on_truck2, Once, glow, Calling_person);
    SR_OPTIONAL(s, SetCargoOntrucks, gameplayscript, "found");
    SR_OPTIONAL(s, SetCargoOntrucks, changeTarget, "found");
    SR_OPTIONAL(s, SetCargoOntrucks, truck, "driven");
    SR_OPTIONAL(s, SetCargoOntrucks, drums_on_driving_truck, "unused");
    SR_OPTIONAL(s, SetCargoOntrucks, parkingfill, "display");
    SR_OPTIONAL(s, SetCargoOntrucks, objectivetext, "found");
    SR_OPTIONAL(s, SetCargoOntrucks, ObjectiveDialog, "found");
    SR_OPERATIONS(s, SetCargoOntrucks, showOBjective);
}
SR_REGISTER_COMPONENT(SetCargoOntrucks)

GameplayScript* SetCargoOntrucks::Level() const {
    // An assigned object wins, but if it carries no GameplayScript the shared controller is used,
    // and that can be null.
    if (gameplayscript)
        if (auto* gs = gameplayscript->GetComponent<GameplayScript>()) return gs;
    return GameplayScript::gsh.Get();
}

bool SetCargoOntrucks::InCargoLevel(eng::Collider& other) const {
    GameplayScript* gs = Level();
    return other.gameObject().CompareTag("point") && gs && gs->levelNumber == kCargoLevel;
}

void SetCargoOntrucks::OnTriggerEnter(eng::Collider& other) {
    if (!InCargoLevel(other)) return;
    // Needs no null test: InCargoLevel returns true only when Level() gave a controller.
    GameplayScript* gs = Level();
    // Empty dialog references mean the level controller's objective dialog.
    SetText(objectivetext ? objectivetext : gs->objectiveText, kObjective);
    Hide(drums_on_truck2);
    if (parkingfill) {
        parkingfill->fillAmount = 0;
        parkingfill->gameObject().SetActive(false);
    }
    // The steps above repeat on each valid entry; those below run once, so driving in again
    // neither refreezes the truck nor starts a second LoadDrums.
    if (Once) return;
    boarding::SetKinematic(truck ? truck.Get() : gs->BUS.Get(), true);
    Once = true;
    showOBjective();
}

void SetCargoOntrucks::OnTriggerExit(eng::Collider& other) {
    if (InCargoLevel(other) && parkingfill) parkingfill->fillAmount = 0;
}

void SetCargoOntrucks::showOBjective() {
    Hide(glow);
    // This method is also exposed as an operation, so it can't rely on the checks in
    // OnTriggerEnter and must accept a null controller.
    GameplayScript* gs = Level();
    if (gs) {
        Show(gs->sidecollider_1truck);
        Show(gs->sidecollider_2truck);
        Show(gs->sidecollider_3truck);
    }
    Show(ObjectiveDialog ? ObjectiveDialog : (gs ? gs->ObjectiveDialog : eng::Ref<eng::GameObject>()));
    ArrowHandlerScript* arrow =
        changeTarget ? changeTarget.Get() : eng::FindObjectOfType<ArrowHandlerScript>();
    if (arrow) arrow->ChangeTargetTransform();
    StartCoroutine(LoadDrums());
}

eng::Routine SetCargoOntrucks::LoadDrums() {
    co_await eng::Seconds(kDrumsDelay);
    // The controller is looked up again because the level may have ended during the wait; in that
    // case the drums stay hidden.
    GameplayScript* gs = Level();
    if (!gs || gs->HasEnded()) co_return;
    Show(gs->drums);
    if (SR_REQUIRE(Calling_person)) {
        if (auto* a = Calling_person->GetComponent<eng::Animator>()) a->SetBool("Isidle", true);
    }
    Hide(Calling_person);
}
