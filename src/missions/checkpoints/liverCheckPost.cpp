/*
 * Plays the opening clip when something tagged "Bus" enters the trigger and the closing clip when
 * it leaves. Clips are requested by name, and without a checkpost animation nothing happens.
 */
#include "missions/checkpoints/liverCheckPost.h"

#include "core/Describe.h"
#include "platform/animation/Animation.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

void liverCheckPost::Describe(eng::Schema<liverCheckPost>& s) {
    SR_FIELDS(s, liverCheckPost, checkpost, openClip, closeClip);
}
SR_REGISTER_COMPONENT(liverCheckPost)

void liverCheckPost::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("Bus") && checkpost) checkpost->Play(openClip.name);
}

void liverCheckPost::OnTriggerExit(eng::Collider& other) {
    if (other.gameObject().CompareTag("Bus") && checkpost) checkpost->Play(closeClip.name);
}
