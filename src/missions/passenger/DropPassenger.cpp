/*
 * Runs the drop-off cut-scene in three timed steps. PickPassenger stops the clock and plays the
 * car and passenger animations, PassengerPickingComplete restarts the clock and reveals the police
 * car, and StartRunning shows an objective and returns to the driving camera. Each step first
 * checks that it may run, so a step that is refused does not schedule the next one.
 */
#include "missions/passenger/DropPassenger.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "level/GameplayScript.h"
#include "platform/animation/Animation.h"
#include "platform/core/Reflection.h"

const char* const DropPassenger::kMessages[4] = {
    "Escape from the Police Sight", "Evade the Airport Safely without being Caught by Police",
    "Deceive the Police Car and Escape from Airport", "Drive fast and Escape from the Police Sight"};

void DropPassenger::Describe(eng::Schema<DropPassenger>& s) {
    s.Base<PassengerZone>();
    SR_FIELDS(s, DropPassenger, PoliceCamera, PoliceCar);
    SR_OPTIONAL(s, DropPassenger, Arrow, "found");
    SR_OPERATIONS(s, DropPassenger, PickPassenger, PassengerPickingComplete, StartRunning);
}
SR_REGISTER_COMPONENT(DropPassenger)

void DropPassenger::PickPassenger() {
    if (!BeginCutScene(Arrow)) return;
    // The clock holds through the cut-scene.
    if (GameplayScript* gs = GameplayScript::gsh.Get()) gs->IsGameStarted = false;
    if (auto* anim = SR_REQUIRE(FakeCar) ? FakeCar->GetComponent<eng::Animation>() : nullptr)
        anim->Play(passenger::kClip);
    // She gets out and walks off; a rig without that clip plays her boarding backwards.
    if (auto* anim = SR_REQUIRE(Passenger) ? Passenger->GetComponent<eng::Animation>() : nullptr) {
        if (eng::AnimationState* out = anim->State(passenger::kOutClip); out && out->clip) {
            anim->Play(passenger::kOutClip);
        } else if (eng::AnimationState* st = anim->State(passenger::kClip)) {
            // Reverse play has to begin at the clip's end: a 2 s clip runs from 2 down to 0,
            // whereas starting at 0 would leave nothing to play.
            st->speed = -1;
            st->time = st->Length();
            anim->Play(passenger::kClip);
        }
    }
    AfterCutScene("PassengerPickingComplete");
}

void DropPassenger::PassengerPickingComplete() {
    if (!EndCutScene(PoliceCamera.Get())) return;
    // The clock is released here, not in StartRunning, so the police reveal already counts as
    // level time.
    if (GameplayScript* gs = GameplayScript::gsh.Get()) gs->IsGameStarted = true;
    Show(PoliceCar);
    Invoke("StartRunning", kPoliceReveal);
}

void DropPassenger::StartRunning() {
    // running_ keeps a repeated call from showing a second objective, and a level that ended
    // during the reveal gets none.
    if (!CutSceneDone() || running_ || passenger::LevelEnded()) return;
    running_ = true;
    // The 4 is the length of kMessages; change both together.
    passenger::ShowObjective(kMessages, 4);
    Hide(PoliceCamera);
    if (eng::GameObject* cam = passenger::DrivingCamera(MainCamera)) cam->SetActive(true);
}
