#include "level/GasFillingHandler.h"

#include "level/GameplayScript.h"
#include "platform/core/Reflection.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

void GasFillingHandler::Describe(eng::Schema<GasFillingHandler>& s) {
    s.Field("gasfilling", &GasFillingHandler::gasfilling)
        .Field("gasBar", &GasFillingHandler::gasBar)
        .Field("animCamera", &GasFillingHandler::animCamera)
        .Field("BusCamera", &GasFillingHandler::BusCamera);
}
SR_REGISTER_COMPONENT(GasFillingHandler)

void GasFillingHandler::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("Bus")) StartCoroutine(Refuel());
}

void GasFillingHandler::OnTriggerStay(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Bus") || !gasfilling) return;
    if (float(gasfilling->fillAmount) < 1)
        gasfilling->fillAmount = float(gasfilling->fillAmount) + 0.3f * eng::Time::DeltaTime();
}

static void SetBusKinematic(bool on) {
    GameplayScript* gs = GameplayScript::gsh;
    if (!gs || !gs->BUS) return;
    if (auto* rb = gs->BUS->GetComponent<eng::Rigidbody>()) rb->SetIsKinematic(on);
}

eng::Routine GasFillingHandler::Refuel() {
    co_await eng::Seconds(2);
    if (gasBar) gasBar->SetActive(true);
    if (gasfilling) gasfilling->fillAmount = 0;
    SetBusKinematic(true);
    if (animCamera) animCamera->SetActive(true);
    if (BusCamera) BusCamera->SetActive(false);
    co_await eng::Seconds(5);
    if (GameplayScript* gs = GameplayScript::gsh) {
        gs->SetFuel(1);
        gs->totalTime += 50;
    }
    if (BusCamera) BusCamera->SetActive(true);
    if (animCamera) animCamera->SetActive(false);
    SetBusKinematic(false);
    if (auto* box = gameObject().GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
    if (auto* mesh = gameObject().GetComponent<eng::MeshRenderer>()) mesh->SetEnabled(false);
    co_await eng::Seconds(1);
    if (gasfilling) gasfilling->fillAmount = 0;
    if (gasBar) gasBar->SetActive(false);
    if (GameplayScript* gs = GameplayScript::gsh) gs->GameComplete();
}
