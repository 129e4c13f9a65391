/*
 * Handles a pedestrian being run over: a "Bus" collider entering the trigger starts the death
 * animation and sound, then a coroutine that waits, fails the level and destroys the pedestrian.
 */
#include "missions/hazards/CharacterAnimScript.h"

#include "core/Describe.h"
#include "core/SoundGates.h"
#include "level/GameplayScript.h"
#include "platform/animation/Animation.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

void CharacterAnimScript::Describe(eng::Schema<CharacterAnimScript>& s) {
    SR_OPERATIONS(s, CharacterAnimScript, DestroyChar);
}
SR_REGISTER_COMPONENT(CharacterAnimScript)

void CharacterAnimScript::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Bus")) return;
    if (auto* anim = gameObject().GetComponent<eng::Animation>()) anim->Play("death");
    if (GameplayScript::gsh) PlayEffect(GameplayScript::gsh->deathsound);
    StartCoroutine(DestroyChar());
}

eng::Routine CharacterAnimScript::DestroyChar() {
    // The object has to live through this wait so the fall can be seen; it is destroyed even if
    // the level has ended by then.
    co_await eng::Seconds(kFailDelay);
    GameplayScript* gs = GameplayScript::gsh.Get();
    if (gs && !gs->HasEnded()) gs->Gameover_HitMan();  // not after the level already ended
    eng::Destroy(&gameObject());
}
