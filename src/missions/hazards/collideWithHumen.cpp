/*
 * Fails the level as soon as a "Bus" collider enters, using the assigned level controller or, when
 * none is set, the global one.
 */
#include "missions/hazards/collideWithHumen.h"

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "level/GameplayScript.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

void collideWithHumen::Describe(eng::Schema<collideWithHumen>& s) {
    SR_OPTIONAL(s, collideWithHumen, GPScript, "found");
}
SR_REGISTER_COMPONENT(collideWithHumen)

void collideWithHumen::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Bus")) return;
    GameplayScript* gs = GPScript ? GPScript.Get() : GameplayScript::gsh.Get();
    if (!gs || gs->HasEnded()) return;  // no failure after the level has ended
    // Set before the dialog call, so the flag is already in place while the dialog is being
    // opened.
    PrefKeys::HitWithMan.Set(1);
    gs->ShowGameOverDialog();
}
