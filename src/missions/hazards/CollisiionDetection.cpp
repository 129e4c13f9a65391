/*
 * Fails the level when a "Bus" collider enters: OnTriggerEnter places a copy of the splash at that
 * collider and schedules ShowGameover, with isGameOver blocking further entries.
 */
#include "missions/hazards/CollisiionDetection.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "level/GameplayScript.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

void CollisiionDetection::Describe(eng::Schema<CollisiionDetection>& s) {
    SR_FIELDS(s, CollisiionDetection, WaterSplash);
    SR_OPERATIONS(s, CollisiionDetection, ShowGameover);
}
SR_REGISTER_COMPONENT(CollisiionDetection)

void CollisiionDetection::Start() {
    isGameOver = false;
}

void CollisiionDetection::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Bus") || isGameOver) return;
    if (SR_REQUIRE(WaterSplash)) {
        eng::GameObject* splash =
            eng::Instantiate(*WaterSplash, other.transform().Position(), glm::identity<eng::Quaternion>());
        splash->SetActive(true);
    }
    // Set outside the splash check, so a zone without an effect still fails the level, and a
    // vehicle with several "Bus" colliders schedules it once.
    isGameOver = true;
    Invoke("ShowGameover", kFailDelay);
}

void CollisiionDetection::ShowGameover() {
    GameplayScript* gs = GameplayScript::gsh.Get();
    if (!gs || gs->HasEnded()) return;
    gs->ShowGameOverDialog();
}
