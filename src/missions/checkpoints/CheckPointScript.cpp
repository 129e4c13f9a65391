#include "missions/checkpoints/CheckPointScript.h"

#include <algorithm>
#include <array>

#include "core/Describe.h"
#include "core/PlayedLevel.h"
#include "core/PrefKeys.h"
#include "core/ShowHide.h"
#include "level/GameplayScript.h"
#include "level/LevelEvents.h"
#include "missions/hand_overs/HandOver.h"
#include "missions/hand_overs/SwitchToTruck.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/scene/SceneManager.h"

void CheckPointScript::Describe(eng::Schema<CheckPointScript>& s) {
    SR_FIELDS(s, CheckPointScript, StartTruck, FinalPostion);
    SR_OPTIONAL(s, CheckPointScript, EndTruck, "per level");
    SR_OPERATIONS(s, CheckPointScript, StartFromCheckPoint);
}
SR_REGISTER_COMPONENT(CheckPointScript)

std::string CheckPointScript::SceneNameForCheckPoint() {
    const std::string name = eng::Engine::Current().Get<eng::SceneManager>().ActiveSceneName();
    if (name == "GamePlay" || name == "Gameplay") return "Gameplay" + std::to_string(PlayedLevel::Get());
    return name;
}

bool CheckPointScript::IsSwitchScene(const std::string& name) {
    static const std::array<const char*, 5> kScenes{"Gameplay3", "Gameplay4", "Gameplay7", "Gameplay9",
                                                    "Gameplay10"};
    return std::any_of(kScenes.begin(), kScenes.end(), [&](const char* s) { return name == s; });
}

// The flag is read once the level is set up: the set-up decides whether it is this level's
// (its restart), and the level's own objective must already be in the dialog for ours to replace.
void CheckPointScript::Start() {
    if (GameplayScript::gsh && !LevelEvents::Current().IsSetUp())
        StartCoroutine(AfterSetUp());
    else
        ResumeIfReached();
}

eng::Routine CheckPointScript::AfterSetUp() {
    co_await eng::Until([] { return !GameplayScript::gsh || LevelEvents::Current().IsSetUp(); });
    ResumeIfReached();
}

void CheckPointScript::ResumeIfReached() {
    if (PrefKeys::CheckPointStatus.Get() == 1) StartFromCheckPoint();
}

void CheckPointScript::StartFromCheckPoint() {
    Hide(StartTruck);
    Show(EndTruck);
    if (GameplayScript::gsh) SetText(GameplayScript::gsh->objectiveText, kObjective);
    Show(FinalPostion);
    // An after-hand-over vehicle that can be driven (the combined truck) takes the level over.
    if (EndTruck && EndTruck->GetComponent<eng::VehicleController>() && GameplayScript::gsh) {
        GameplayScript& gs = *GameplayScript::gsh;
        if (gs.BUS && gs.BUS.Get() != EndTruck.Get()) gs.BUS->SetActive(false);
        HandOverVehicle(gs, EndTruck.Get());
    }
    if (!IsSwitchScene(SceneNameForCheckPoint())) return;
    if (auto* zone = gameObject().GetEngine().FindObjectOfType<SwitchToTruck>())
        zone->SwitchCar();  // at once, without its fill bar or cut-scene
    else
        eng::Log::Info("CheckPointScript: no vehicle switch zone in " + SceneNameForCheckPoint());
}
