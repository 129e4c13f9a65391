#include "missions/hand_overs/SwitchToTruck.h"

#include <algorithm>

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "level/GameplayScript.h"
#include "missions/hand_overs/HandOver.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

void SwitchToTruck::Describe(eng::Schema<SwitchToTruck>& s) {
    SR_FIELDS(s, SwitchToTruck, startFilling, isParked, FakeCar, FakeCar2, FinalParking, playerDot, closeGate,
              openGate, ParkingCamera, isCarSwitched);
    SR_OPTIONAL(s, SwitchToTruck, MainCamera, "driving");
    SR_OPTIONAL(s, SwitchToTruck, Car, "driven");
    SR_OPTIONAL(s, SwitchToTruck, parkingfill, "display");
    SR_OPERATIONS(s, SwitchToTruck, MakeReadyAnimation, PlayNow, SwitchCar);
}
SR_REGISTER_COMPONENT(SwitchToTruck)

eng::GameObject* SwitchToTruck::DrivenUp() const {
    if (Car) return Car.Get();
    return GameplayScript::gsh ? GameplayScript::gsh->BUS.Get() : nullptr;
}

// An empty MainCamera means the level controller's driving camera.
static eng::GameObject* DrivingCam(const eng::Ref<eng::GameObject>& set) {
    if (set) return set.Get();
    return GameplayScript::gsh ? GameplayScript::gsh->vehicleCam.Get() : nullptr;
}

void SwitchToTruck::Start() {
    isCarSwitched = false;
    startFilling = false;
    isParked = false;
}

void SwitchToTruck::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("Car")) startFilling = true;
}

void SwitchToTruck::OnTriggerExit(eng::Collider& other) {
    if (other.gameObject().CompareTag("Car")) startFilling = false;
}

void SwitchToTruck::Update() {
    const bool stopped = PrefKeys::CarSpeed.Get() < 1;
    // The bar's own value, so a zone without a drawn bar still fills.
    if (startFilling && !isParked && stopped) {
        if (fill_ < 1)
            fill_ = std::min(1.f, fill_ + kFillRate * eng::Time::DeltaTime());
        else
            MakeReadyAnimation();
    } else {
        fill_ = 0;
    }
    if (parkingfill) parkingfill->fillAmount = fill_;
    if (SR_REQUIRE(FakeCar) && FakeCar->ActiveInHierarchy() && !isCarSwitched)
        if (auto* anim = FakeCar->GetComponent<eng::Animator>(); anim && anim->CurrentStateName() == "End")
            SwitchCar();
}

void SwitchToTruck::MakeReadyAnimation() {
    if (isParked) return;
    if (auto* r = gameObject().GetComponent<eng::MeshRenderer>()) r->SetEnabled(false);
    if (eng::GameObject* cam = DrivingCam(MainCamera)) cam->SetActive(false);
    Show(ParkingCamera);
    // The first vehicle stays where the player left it, parked, while the cut-scene brings the
    // second one out.
    if (eng::GameObject* car = DrivenUp(); car && car != FakeCar2.Get()) ParkVehicle(*car);
    Show(FakeCar);
    isParked = true;
    Invoke("PlayNow", kPlayDelay);
}

void SwitchToTruck::LeaveInZone(eng::GameObject& vehicle) const {
    // On the road in the zone's middle, along it, its wheels just above the ground as on a
    // spawn point; it settles on them once the level releases it.
    const eng::Transform& zone = transform();
    vehicle.transform().SetPosition(zone.Position() + eng::Vector3(0, kParkHeight, 0));
    vehicle.transform().SetEulerAngles({0, zone.EulerAngles().y, 0});
    if (auto* rb = vehicle.GetComponent<eng::Rigidbody>(); rb && !rb->IsKinematic()) {
        rb->SetVelocity({0, 0, 0});
        rb->SetAngularVelocity({0, 0, 0});
    }
}

void SwitchToTruck::PlayNow() {
    if (isCarSwitched || (GameplayScript::gsh && GameplayScript::gsh->HasEnded())) return;
    auto* anim = SR_REQUIRE(FakeCar) ? FakeCar->GetComponent<eng::Animator>() : nullptr;
    if (anim) anim->SetEnabled(true);
    const eng::AnimatorController* c = anim ? anim->controller.Get() : nullptr;
    if (!c || c->FindState("End") < 0) {
        // Without a cut-scene that ends in "End" the switch would never come: finish it shortly.
        eng::Log::Warning("SwitchToTruck: '" + gameObject().Name() +
                          "' has no cut-scene animator ending in state \"End\"; switching after " +
                          std::to_string(int(kMissingCutScene)) + " s");
        Invoke("SwitchCar", kMissingCutScene);
    }
}

void SwitchToTruck::SwitchCar() {
    // Nothing is handed over behind an end dialog (a delayed switch after the level ended).
    if (isCarSwitched || (GameplayScript::gsh && GameplayScript::gsh->HasEnded())) return;
    Hide(FakeCar);
    eng::GameObject* first = DrivenUp();
    if (first == FakeCar2.Get()) first = nullptr;
    // A restart from checkpoint comes here without the cut-scene: the first vehicle is put back
    // where it was left, in the zone.
    if (first && !isParked) LeaveInZone(*first);
    Show(FakeCar2);
    Hide(ParkingCamera);
    if (eng::GameObject* cam = DrivingCam(MainCamera)) cam->SetActive(true);
    isCarSwitched = true;
    Show(FinalParking);
    Show(playerDot);
    Hide(openGate);
    Show(closeGate);
    if (GameplayScript::gsh && FakeCar2) HandOverVehicle(*GameplayScript::gsh, FakeCar2.Get());
    if (first) ParkVehicle(*first);
    gameObject().SetActive(false);
    PrefKeys::CheckPointStatus.Set(1);
}
