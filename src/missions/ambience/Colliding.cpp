/*
 * Plays the effect on the scene object named "Colliding" when this body hits something tagged
 * "hurdle".
 */
#include "missions/ambience/Colliding.h"

#include "core/SoundGates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

void Colliding::Describe(eng::Schema<Colliding>&) {}
SR_REGISTER_COMPONENT(Colliding)

void Colliding::OnCollisionEnter(eng::Collision& c) {
    if (!c.collider || !c.collider->gameObject().CompareTag("hurdle")) return;
    // The object is looked up at each hit; without one the hit is silent.
    if (eng::GameObject* snd = eng::GameObject::Find("Colliding"))
        PlayEffect(snd->GetComponent<eng::AudioSource>());
}
