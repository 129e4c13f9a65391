/*
 * Runs the fill bar and the vehicle handover for the zones derived from PassengerZone. The trigger
 * callbacks set startFilling, Update passes it to StepBar, and a full bar calls the derived
 * class's PickPassenger. From there the order is BeginCutScene, AfterCutScene and, in the
 * scheduled operation, EndCutScene; isParked and done_ let each side of the handover happen once.
 * Lookups such as Taxi, DrivingCamera and Arrow prefer the object set on the component and
 * otherwise fall back to the level controller or a tag search.
 */
#include "missions/passenger/PassengerZone.h"

#include <algorithm>
#include <memory>

#include "core/Describe.h"
#include "core/FindTagged.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "level/FinalSelectedBus.h"
#include "level/GameplayScript.h"
#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/device/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace passenger {

bool IsPlayerCar(const eng::Collider& other) {
    if (!other.gameObject().CompareTag("Car")) return false;
    GameplayScript* gs = GameplayScript::gsh.Get();
    eng::GameObject* vehicle = gs ? gs->BUS.Get() : nullptr;
    // With no level vehicle to compare against, the tag alone decides. Otherwise the walk up the
    // parents lets a collider on a child part count as the vehicle.
    if (!vehicle) return true;
    for (eng::Transform* t = &other.transform(); t; t = t->Parent())
        if (&t->gameObject() == vehicle) return true;
    return false;
}

// Progress is not kept: one frame at kStoppedSpeed or faster empties the bar. At 0.02 s a frame
// each step adds 0.3 * 0.02 = 0.006, so an undisturbed fill takes about 167 frames, and min()
// stops the last step at exactly 1.
bool StepBar(float& fill, bool filling, const eng::Ref<eng::Image>& bar) {
    bool full = false;
    if (filling && PrefKeys::CarSpeed.Get() < kStoppedSpeed) {
        if (fill < 1)
            fill = std::min(1.f, fill + kFillRate * eng::Time::DeltaTime());
        else
            full = true;
    } else {
        fill = 0;
    }
    if (bar) bar->fillAmount = fill;
    return full;
}

void PutAwayBar(const eng::Ref<eng::Image>& bar) {
    if (!bar) return;
    bar->fillAmount = 0;
    // Its own layer only: a bar drawn inside the driving interface takes just itself away.
    eng::Transform* layer = &bar->transform();
    for (eng::Transform* t = layer; t; t = t->Parent())
        if (t->gameObject().GetComponent<eng::Canvas>()) {
            // Only the nearest canvas is considered, and only its direct children are counted.
            // With two or more of them the canvas stays on, so whatever else it draws remains
            // visible.
            if (t->ChildCount() == 1) layer = t;
            break;
        }
    layer->gameObject().SetActive(false);
}

eng::GameObject* Taxi(const eng::Ref<eng::GameObject>& set) {
    if (set) return set.Get();
    return GameplayScript::gsh ? GameplayScript::gsh->BUS.Get() : nullptr;
}

eng::Rigidbody* TaxiBody(eng::GameObject* taxi) {
    if (!taxi) return nullptr;
    if (eng::Transform* p = taxi->transform().Parent())
        if (auto* rb = p->gameObject().GetComponent<eng::Rigidbody>()) return rb;
    return taxi->GetComponent<eng::Rigidbody>();
}

void FreezeTaxi(eng::GameObject* taxi, bool frozen) {
    if (eng::Rigidbody* rb = TaxiBody(taxi)) rb->SetIsKinematic(frozen);
}

eng::GameObject* DrivingCamera(const eng::Ref<eng::GameObject>& set) {
    if (set) return set.Get();
    return GameplayScript::gsh ? GameplayScript::gsh->vehicleCam.Get() : nullptr;
}

eng::GameObject* Arrow(const eng::Ref<eng::GameObject>& set) {
    if (set) return set.Get();
    return FindTaggedInScene("arrow");
}

eng::GameObject* CutSceneVehicle(const eng::Ref<eng::GameObject>& fakeCar,
                                 const std::vector<eng::Ref<eng::GameObject>>& fakeCars,
                                 eng::GameObject* taxi) {
    const FinalSelectedBus* list = FinalSelectedBus::Sbh.Get();
    if (!list || !taxi) return fakeCar.Get();
    // Entry 0 is never matched. If the taxi is Vehicles[2], fakeCars[2] is returned; if that slot
    // is empty, or fakeCars has just two entries, the result is fakeCar.
    for (size_t n = 1; n < list->Vehicles.size() && n < fakeCars.size(); ++n)
        if (list->Vehicles[n].Get() == taxi && fakeCars[n]) return fakeCars[n].Get();
    return fakeCar.Get();
}

float CutSceneLength(const eng::Ref<eng::GameObject>& fakeCar, const std::string& who) {
    auto* anim = fakeCar ? fakeCar->GetComponent<eng::Animation>() : nullptr;
    eng::AnimationState* clip = anim ? anim->State(kClip) : nullptr;
    // The length becomes the delay before the vehicle is handed back, so a missing clip still
    // yields a usable time instead of leaving the cut-scene without an end.
    if (clip && clip->clip) return clip->Length();
    eng::Log::Warning(who + ": the cut-scene vehicle has no clip \"" + kClip + "\"; going on after " +
                      std::to_string(int(kMissingClipDelay)) + " s");
    return kMissingClipDelay;
}

void ShowObjective(const char* const* texts, int count) {
    GameplayScript* gs = GameplayScript::gsh.Get();
    if (!gs) return;
    gs->ShowObjectiveDialog();
    SetText(gs->objectiveText, texts[eng::Random::Range(0, count)]);
    // The dialog hid the pedals; its OK brings them back (the engine already runs).
    if (!gs->ObjectiveDialog) return;
    for (eng::Button* b : gs->ObjectiveDialog->GetComponentsInChildren<eng::Button>(true))
        for (auto& binding : b->onClick)
            if (binding.operation == "okButtonClicked") {
                // The handler must remove itself, but its subscription number exists only once
                // Subscribe has returned; the shared token lets the lambda read it later. One
                // press therefore restores the controls once, and a later dialog using the same
                // button does not run this handler again.
                auto token = std::make_shared<int>(0);
                eng::Ref<eng::Button> ok(b);
                *token = b->Clicked.Subscribe([ok, token] {
                    if (ok) ok->Clicked.Unsubscribe(*token);
                    if (GameplayScript* g = GameplayScript::gsh.Get(); g && !g->HasEnded()) g->ShowControls();
                });
                return;
            }
}

// Without a level controller the level counts as still running, so a zone keeps working in a scene
// that has none.
bool LevelEnded() {
    return GameplayScript::gsh && GameplayScript::gsh->HasEnded();
}

}  // namespace passenger

void PassengerZone::Describe(eng::Schema<PassengerZone>& s) {
    SR_FIELDS(s, PassengerZone, startFilling, isParked, parkingfill, FakeCar, FakeCars,
              PassengerPickingCamera, Passenger);
    // These two may stay empty because Taxi() and DrivingCamera() then use the level controller's
    // BUS and vehicleCam.
    SR_OPTIONAL(s, PassengerZone, PlayerTaxi, "driven");
    SR_OPTIONAL(s, PassengerZone, MainCamera, "driving");
}

void PassengerZone::Start() {
    startFilling = false;
    isParked = false;
}

void PassengerZone::OnTriggerEnter(eng::Collider& other) {
    if (passenger::IsPlayerCar(other)) startFilling = true;
}

void PassengerZone::OnTriggerExit(eng::Collider& other) {
    if (!passenger::IsPlayerCar(other)) return;
    startFilling = false;
    fill_ = 0;
    if (SR_REQUIRE(parkingfill)) parkingfill->fillAmount = 0;
}

void PassengerZone::Update() {
    // Once isParked is set or the level has ended, filling is false, so StepBar holds the bar at 0
    // and returns false; that keeps a full bar from calling PickPassenger again on later frames.
    const bool filling = startFilling && !isParked && !passenger::LevelEnded();
    if (passenger::StepBar(fill_, filling, parkingfill)) PickPassenger();
}

bool PassengerZone::BeginCutScene(const eng::Ref<eng::GameObject>& arrow) {
    if (isParked) return false;  // she gets in or out once
    if (GameplayScript* gs = GameplayScript::gsh.Get()) gs->HideControls();
    if (eng::GameObject* a = passenger::Arrow(arrow)) a->SetActive(false);
    isParked = true;
    eng::GameObject* taxi = passenger::Taxi(PlayerTaxi);
    passenger::FreezeTaxi(taxi, true);
    if (taxi) taxi->SetActive(false);
    // The choice is stored back in FakeCar because AfterCutScene measures this object's clip and
    // EndCutScene hides it. It has to be made before either of them runs.
    FakeCar = passenger::CutSceneVehicle(FakeCar, FakeCars, taxi);
    Show(FakeCar);
    fill_ = 0;
    passenger::PutAwayBar(parkingfill);
    if (eng::GameObject* cam = passenger::DrivingCamera(MainCamera)) cam->SetActive(false);
    Show(PassengerPickingCamera);
    if (auto* r = gameObject().GetComponent<eng::MeshRenderer>()) r->SetEnabled(false);
    return true;
}

void PassengerZone::AfterCutScene(const char* operation) {
    const std::string who = TypeName() + " '" + gameObject().Name() + "'";
    Invoke(operation, passenger::CutSceneLength(FakeCar, who));
}

// Callers put their own follow-up steps behind the result. After the level has ended it returns
// with done_ still false, leaving the vehicle hidden and held and the cut-scene camera in place.
bool PassengerZone::EndCutScene(eng::GameObject* camera) {
    // Not before the cut-scene, once, and never behind a dialog that ended the level.
    if (!isParked || done_ || passenger::LevelEnded()) return false;
    done_ = true;
    Hide(Passenger);
    eng::GameObject* taxi = passenger::Taxi(PlayerTaxi);
    if (taxi) taxi->SetActive(true);
    passenger::FreezeTaxi(taxi, false);
    Hide(FakeCar);
    if (camera) camera->SetActive(true);
    Hide(PassengerPickingCamera);
    return true;
}
