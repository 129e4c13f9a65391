/*
 * Plays the gate's "OpenRod" clip when something tagged "Bus" enters the trigger and "CloseRod"
 * when it leaves. Other objects are ignored, and without a gate nothing happens.
 */
#include "missions/checkpoints/CheckPointAtEntrance.h"

#include "core/Describe.h"
#include "platform/animation/Animation.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

void CheckPointAtEntrance::Describe(eng::Schema<CheckPointAtEntrance>& s) {
    SR_FIELDS(s, CheckPointAtEntrance, gate);
}
SR_REGISTER_COMPONENT(CheckPointAtEntrance)

void CheckPointAtEntrance::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("Bus") && gate) gate->Play("OpenRod");
}

void CheckPointAtEntrance::OnTriggerExit(eng::Collider& other) {
    if (other.gameObject().CompareTag("Bus") && gate) gate->Play("CloseRod");
}
