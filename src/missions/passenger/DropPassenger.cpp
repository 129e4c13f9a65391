#include "missions/passenger/DropPassenger.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "level/GameplayScript.h"
#include "missions/passenger/PassengerZone.h"
#include "platform/animation/Animation.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

const char* const DropPassenger::kMessages[4] = {
    "Escape from the Police Sight", "Evade the Airport Safely without being Caught by Police",
    "Deceive the Police Car and Escape from Airport", "Drive fast and Escape from the Police Sight"};

void DropPassenger::Describe(eng::Schema<DropPassenger>& s) {
    SR_FIELDS(s, DropPassenger, startFilling, isParked, parkingfill, FakeCar, FakeCars,
              PassengerPickingCamera, PoliceCamera, Passenger, PoliceCar);
    SR_OPTIONAL(s, DropPassenger, Arrow, "found");
    SR_OPTIONAL(s, DropPassenger, MainCamera, "driving");
    SR_OPTIONAL(s, DropPassenger, PlayerTaxi, "driven");
    SR_OPERATIONS(s, DropPassenger, PickPassenger, PassengerPickingComplete, StartRunning);
}
SR_REGISTER_COMPONENT(DropPassenger)

void DropPassenger::Start() {
    startFilling = false;
    isParked = false;
}

void DropPassenger::OnTriggerEnter(eng::Collider& other) {
    if (passenger::IsPlayerCar(other)) startFilling = true;
}

void DropPassenger::OnTriggerExit(eng::Collider& other) {
    if (!passenger::IsPlayerCar(other)) return;
    startFilling = false;
    fill_ = 0;
    if (SR_REQUIRE(parkingfill)) parkingfill->fillAmount = 0;
}

void DropPassenger::Update() {
    const bool filling = startFilling && !isParked && !passenger::LevelEnded();
    if (passenger::StepBar(fill_, filling, parkingfill)) PickPassenger();
}

void DropPassenger::PickPassenger() {
    if (isParked) return;  // she leaves once
    GameplayScript* gs = GameplayScript::gsh.Get();
    if (gs) {
        gs->IsGameStarted = false;  // the clock holds through the cut-scene
        gs->HideControls();
    }
    if (eng::GameObject* a = passenger::Arrow(Arrow)) a->SetActive(false);
    isParked = true;
    eng::GameObject* taxi = passenger::Taxi(PlayerTaxi);
    passenger::FreezeTaxi(taxi, true);
    if (taxi) taxi->SetActive(false);
    FakeCar = passenger::CutSceneVehicle(FakeCar, FakeCars, taxi);
    Show(FakeCar);
    fill_ = 0;
    passenger::PutAwayBar(parkingfill);
    if (eng::GameObject* cam = passenger::DrivingCamera(MainCamera)) cam->SetActive(false);
    Show(PassengerPickingCamera);
    if (auto* r = gameObject().GetComponent<eng::MeshRenderer>()) r->SetEnabled(false);
    if (auto* anim = SR_REQUIRE(FakeCar) ? FakeCar->GetComponent<eng::Animation>() : nullptr)
        anim->Play(passenger::kClip);
    // She gets out and walks off; a rig without that clip plays her boarding backwards.
    if (auto* anim = SR_REQUIRE(Passenger) ? Passenger->GetComponent<eng::Animation>() : nullptr) {
        if (eng::AnimationState* out = anim->State(passenger::kOutClip); out && out->clip) {
            anim->Play(passenger::kOutClip);
        } else if (eng::AnimationState* st = anim->State(passenger::kClip)) {
            st->speed = -1;
            st->time = st->Length();
            anim->Play(passenger::kClip);
        }
    }
    Invoke("PassengerPickingComplete",
           passenger::CutSceneLength(FakeCar, "DropPassenger '" + gameObject().Name() + "'"));
}

void DropPassenger::PassengerPickingComplete() {
    if (!isParked || done_ || passenger::LevelEnded()) return;
    done_ = true;
    if (GameplayScript* gs = GameplayScript::gsh.Get()) gs->IsGameStarted = true;
    Hide(Passenger);
    eng::GameObject* taxi = passenger::Taxi(PlayerTaxi);
    if (taxi) taxi->SetActive(true);
    passenger::FreezeTaxi(taxi, false);
    Hide(FakeCar);
    Show(PoliceCar);
    Show(PoliceCamera);
    Hide(PassengerPickingCamera);
    Invoke("StartRunning", kPoliceReveal);
}

void DropPassenger::StartRunning() {
    if (!done_ || running_ || passenger::LevelEnded()) return;
    running_ = true;
    passenger::ShowObjective(kMessages, 4);
    Hide(PoliceCamera);
    if (eng::GameObject* cam = passenger::DrivingCamera(MainCamera)) cam->SetActive(true);
}
