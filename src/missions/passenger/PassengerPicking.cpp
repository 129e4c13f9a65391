#include "missions/passenger/PassengerPicking.h"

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

const char* const PassengerPicking::kMessages[4] = {
    "She needs to catch her flight so Hurry Up!!!", "Hurry Up!!! Drive her to the Airport",
    "Drive the lady to the Airport so she can Catch her flight on time.",
    "Let's Drive to the Airport and Drop the Lady on time"};

void PassengerPicking::Describe(eng::Schema<PassengerPicking>& s) {
    SR_FIELDS(s, PassengerPicking, startFilling, isParked, parkingfill, FakeCar, FakeCars,
              PassengerPickingCamera, Passenger, DropPosition);
    SR_OPTIONAL(s, PassengerPicking, arrow, "found");
    SR_OPTIONAL(s, PassengerPicking, MainCamera, "driving");
    SR_OPTIONAL(s, PassengerPicking, PlayerTaxi, "driven");
    SR_OPERATIONS(s, PassengerPicking, PickPassenger, PassengerPickingComplete);
}
SR_REGISTER_COMPONENT(PassengerPicking)

void PassengerPicking::Start() {
    startFilling = false;
    isParked = false;
}

void PassengerPicking::OnTriggerEnter(eng::Collider& other) {
    if (passenger::IsPlayerCar(other)) startFilling = true;
}

void PassengerPicking::OnTriggerExit(eng::Collider& other) {
    if (!passenger::IsPlayerCar(other)) return;
    startFilling = false;
    fill_ = 0;
    if (SR_REQUIRE(parkingfill)) parkingfill->fillAmount = 0;
}

void PassengerPicking::Update() {
    const bool filling = startFilling && !isParked && !passenger::LevelEnded();
    if (passenger::StepBar(fill_, filling, parkingfill)) PickPassenger();
}

void PassengerPicking::PickPassenger() {
    if (isParked) return;  // she boards once
    if (GameplayScript* gs = GameplayScript::gsh.Get()) gs->HideControls();
    if (eng::GameObject* a = passenger::Arrow(arrow)) a->SetActive(false);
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
    if (auto* anim = SR_REQUIRE(Passenger) ? Passenger->GetComponent<eng::Animation>() : nullptr)
        anim->Play(passenger::kClip);
    Invoke("PassengerPickingComplete",
           passenger::CutSceneLength(FakeCar, "PassengerPicking '" + gameObject().Name() + "'"));
}

void PassengerPicking::PassengerPickingComplete() {
    // Not before the cut-scene, once, and never behind a dialog that ended the level.
    if (!isParked || done_ || passenger::LevelEnded()) return;
    done_ = true;
    if (eng::GameObject* a = passenger::Arrow(arrow)) a->SetActive(true);
    Hide(Passenger);
    eng::GameObject* taxi = passenger::Taxi(PlayerTaxi);
    if (taxi) taxi->SetActive(true);
    passenger::FreezeTaxi(taxi, false);
    Hide(FakeCar);
    if (eng::GameObject* cam = passenger::DrivingCamera(MainCamera)) cam->SetActive(true);
    Hide(PassengerPickingCamera);
    Show(DropPosition);
    passenger::ShowObjective(kMessages, 4);
    eng::Destroy(&gameObject());
}
