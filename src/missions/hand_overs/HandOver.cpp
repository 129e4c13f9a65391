#include "missions/hand_overs/HandOver.h"

#include <functional>

#include "core/FindTagged.h"
#include "level/GameplayScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/BusEngineSoundHandler.h"
#include "vehicle/CarDustParticle.h"
#include "vehicle/DashBoardControls.h"

namespace {
void TakeOverPart(eng::Ref<eng::GameObject>& part, eng::GameObject* vehicle, const char* tag) {
    eng::GameObject* mine = FindTaggedInTree(vehicle, tag);
    if (!mine || mine == part.Get()) return;
    const bool on = part && part->ActiveSelf();
    part = mine;
    mine->SetActive(on);
}

void HideChild(eng::GameObject& vehicle, const char* path) {
    if (eng::Transform* t = vehicle.transform().Find(path)) t->gameObject().SetActive(false);
}

void HideRef(const eng::Ref<eng::GameObject>& g) {
    if (g) g->SetActive(false);
}
}  // namespace

void HandOverVehicle(GameplayScript& gs, eng::GameObject* vehicle) {
    if (!vehicle) return;
    gs.HandOverTo(vehicle);
    for (DashBoardControls* dash : gs.gameObject().GetEngine().FindObjectsOfType<DashBoardControls>(true)) {
        TakeOverPart(dash->LeftIndicator, vehicle, "BL_Indicator");
        TakeOverPart(dash->rightIndicator, vehicle, "BR_Indicator");
        TakeOverPart(dash->frontLight, vehicle, "FrontLight");
    }
}

void ParkVehicle(eng::GameObject& vehicle) {
    // The sound and dust objects first: their owners are switched off below.
    if (auto* sound = vehicle.GetComponent<BusEngineSoundHandler>(); sound && sound->busEngineSound)
        sound->busEngineSound->gameObject().SetActive(false);
    if (auto* dust = vehicle.GetComponent<CarDustParticle>()) {
        HideRef(dust->p1);
        HideRef(dust->p2);
    }
    // Everything the vehicle does by itself stops; a switched-off controller holds the brakes.
    for (eng::Component* c : vehicle.GetComponents<eng::Component>())
        if (!dynamic_cast<eng::Rigidbody*>(c) && !dynamic_cast<eng::Collider*>(c)) c->SetEnabled(false);
    if (auto* rb = vehicle.GetComponent<eng::Rigidbody>(); rb && !rb->IsKinematic()) {
        rb->SetVelocity({0, 0, 0});
        rb->SetAngularVelocity({0, 0, 0});
    }
    HideChild(vehicle, "Lights");
    HideChild(vehicle, "Mounts");
    if (eng::GameObject* marker = FindTaggedInTree(&vehicle, "mapfollow")) marker->SetActive(false);
    // Its colliders stay solid, but no zone, hazard or pedestrian takes them for the driven
    // vehicle's; traffic's stop zones still see a "Player" and wait.
    std::function<void(eng::GameObject&)> retag = [&](eng::GameObject& g) {
        if (g.CompareTag("Bus")) g.SetTag("Player");
        if (g.CompareTag("Car")) g.SetTag("Untagged");
        for (eng::Transform* child : g.transform().Children()) retag(child->gameObject());
    };
    retag(vehicle);
}
