/*
 * Plays the level controller's checkpoint sound and switches this marker off when something tagged
 * "Bus" enters its trigger.
 */
#include "missions/checkpoints/CheckPointSCollection.h"

#include "core/ShowHide.h"
#include "core/SoundGates.h"
#include "level/GameplayScript.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

void CheckPointSCollection::Describe(eng::Schema<CheckPointSCollection>&) {}
SR_REGISTER_COMPONENT(CheckPointSCollection)

void CheckPointSCollection::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Bus")) return;
    // Without a level controller the marker still vanishes, only silently.
    if (GameplayScript::gsh) PlayEffect(GameplayScript::gsh->checkpointSound);
    gameObject().SetActive(false);  // gone for the rest of the level
}
