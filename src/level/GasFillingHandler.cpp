#include "level/GasFillingHandler.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "level/GameplayScript.h"
#include "platform/core/Reflection.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

void GasFillingHandler::Describe(eng::Schema<GasFillingHandler>& s) {
    SR_FIELDS(s, GasFillingHandler, gasfilling, gasBar, animCamera, BusCamera);
}
SR_REGISTER_COMPONENT(GasFillingHandler)

void GasFillingHandler::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("Bus")) StartCoroutine(Refuel());
}

void GasFillingHandler::OnTriggerStay(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Bus") || !gasfilling) return;
    // At 0.3 per second an empty bar needs about 3.3 s, which fits inside the 5 s cut-scene.
    if (float(gasfilling->fillAmount) < 1)
        gasfilling->fillAmount = float(gasfilling->fillAmount) + 0.3f * eng::Time::DeltaTime();
}

// The station freezes and releases the driven vehicle the way the level controller does.
static void SetBusKinematic(bool on) {
    GameplayScript* gs = GameplayScript::gsh.Get();
    if (!gs) return;
    if (on)
        gs->VehiclePaused();
    else
        gs->VehicleResume();
}

// A level decided meanwhile (the clock ran out under the cut-scene, a hazard) is left as it
// is: the driving camera comes back and the station does no more.
static bool LevelDecided() {
    GameplayScript* gs = GameplayScript::gsh.Get();
    return gs && gs->HasEnded();
}

eng::Routine GasFillingHandler::Refuel() {
    co_await eng::Seconds(2);
    if (LevelDecided()) co_return;
    Show(gasBar);
    if (SR_REQUIRE(gasfilling)) gasfilling->fillAmount = 0;
    SetBusKinematic(true);
    Show(animCamera);
    Hide(BusCamera);
    co_await eng::Seconds(5);
    if (LevelDecided()) {
        Show(BusCamera);
        Hide(animCamera);
        Hide(gasBar);
        co_return;
    }
    if (GameplayScript* gs = GameplayScript::gsh.Get()) {
        gs->SetFuel(1);
        gs->totalTime += 50;
    }
    Show(BusCamera);
    Hide(animCamera);
    SetBusKinematic(false);
    if (auto* box = gameObject().GetComponent<eng::BoxCollider>()) box->SetEnabled(false);
    if (auto* mesh = gameObject().GetComponent<eng::MeshRenderer>()) mesh->SetEnabled(false);
    co_await eng::Seconds(1);
    if (SR_REQUIRE(gasfilling)) gasfilling->fillAmount = 0;
    Hide(gasBar);
    if (GameplayScript* gs = GameplayScript::gsh.Get()) gs->GameComplete();
}
