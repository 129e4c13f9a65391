/*
 * Turns a full bar into the boarding cut-scene and then into the drive to the airport.
 * PickPassenger takes the vehicle, starts the passenger's clip and schedules
 * PassengerPickingComplete by name for the end of the cut-scene. That second step gives the
 * vehicle back, opens the next zone and removes this one.
 */
#include "missions/passenger/PassengerPicking.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "platform/animation/Animation.h"
#include "platform/core/Reflection.h"

const char* const PassengerPicking::kMessages[4] = {
    "She needs to catch her flight so Hurry Up!!!", "Hurry Up!!! Drive her to the Airport",
    "Drive the lady to the Airport so she can Catch her flight on time.",
    "Let's Drive to the Airport and Drop the Lady on time"};

void PassengerPicking::Describe(eng::Schema<PassengerPicking>& s) {
    s.Base<PassengerZone>();
    SR_FIELDS(s, PassengerPicking, DropPosition);
    SR_OPTIONAL(s, PassengerPicking, arrow, "found");
    SR_OPERATIONS(s, PassengerPicking, PickPassenger, PassengerPickingComplete);
}
SR_REGISTER_COMPONENT(PassengerPicking)

void PassengerPicking::PickPassenger() {
    if (!BeginCutScene(arrow)) return;
    if (auto* anim = SR_REQUIRE(Passenger) ? Passenger->GetComponent<eng::Animation>() : nullptr)
        anim->Play(passenger::kClip);
    AfterCutScene("PassengerPickingComplete");
}

void PassengerPicking::PassengerPickingComplete() {
    // EndCutScene decides first: when it refuses, the drop-off zone stays as it was, no objective
    // appears and this object is not destroyed.
    if (!EndCutScene(passenger::DrivingCamera(MainCamera))) return;
    if (eng::GameObject* a = passenger::Arrow(arrow)) a->SetActive(true);
    Show(DropPosition);
    passenger::ShowObjective(kMessages, 4);
    eng::Destroy(&gameObject());
}
