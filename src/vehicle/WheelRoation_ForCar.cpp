#include "vehicle/WheelRoation_ForCar.h"

#include "core/Describe.h"
#include "core/PlayedLevel.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Scenes.h"

void WheelRoation_ForCar::Describe(eng::Schema<WheelRoation_ForCar>& s) {
    SR_FIELDS(s, WheelRoation_ForCar, speed, stopRotation);
}
SR_REGISTER_COMPONENT(WheelRoation_ForCar)

std::string WheelRoation_ForCar::LevelSceneName() {
    // All ten levels share the gameplay scene; the level being played gives it its level name.
    const std::string& scene = eng::Scenes::ActiveName();
    if (scene == "GamePlay") return "Level" + std::to_string(PlayedLevel::Get());
    return scene;
}

void WheelRoation_ForCar::Start() {
    if (LevelSceneName() == "Level1") stopRotation = true;
}

void WheelRoation_ForCar::Update() {
    if (stopRotation) return;
    transform().Rotate(eng::Vector3(1, 0, 0), speed * eng::Time::DeltaTime());
}
