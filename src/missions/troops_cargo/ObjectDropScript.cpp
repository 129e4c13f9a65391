/*
 * Turns a trigger contact with a "hurdle" collider into a failed level: LevelComplete flags the
 * controller, calls GameOver and destroys this object, and the touch sound is then played from
 * objectDrop.
 */
#include "missions/troops_cargo/ObjectDropScript.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "core/SoundGates.h"
#include "level/GameplayScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

void ObjectDropScript::Describe(eng::Schema<ObjectDropScript>& s) {
    SR_FIELDS(s, ObjectDropScript, objectDrop);
    SR_OPERATIONS(s, ObjectDropScript, LevelComplete);
}
SR_REGISTER_COMPONENT(ObjectDropScript)

void ObjectDropScript::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("hurdle")) return;
    GameplayScript* gs = GameplayScript::gsh.Get();
    // Once the level has ended, a late touch changes nothing and the object stays.
    if (!gs || gs->HasEnded()) return;
    LevelComplete();
    if (SR_REQUIRE(objectDrop)) PlayEffect(objectDrop->GetComponent<eng::AudioSource>());
}

// Named so by the designers; it ends the level in failure.
void ObjectDropScript::LevelComplete() {
    if (GameplayScript* gs = GameplayScript::gsh.Get()) {
        gs->isGameComplete = true;
        gs->GameOver();
    }
    // Outside the controller test, so a direct call removes the object even when no level is
    // running.
    eng::Destroy(&gameObject());
}
