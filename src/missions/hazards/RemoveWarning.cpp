/*
 * Hides the warning sign when a "Car" collider enters, then destroys its own object, so the sign
 * is taken down by one pass through the trigger.
 */
#include "missions/hazards/RemoveWarning.h"

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

void RemoveWarning::Describe(eng::Schema<RemoveWarning>& s) {
    SR_FIELDS(s, RemoveWarning, warning);
    SR_OPERATIONS(s, RemoveWarning, Remove);
}
SR_REGISTER_COMPONENT(RemoveWarning)

void RemoveWarning::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("Car")) Remove();
}

void RemoveWarning::Remove() {
    Hide(warning);
    eng::Destroy(&gameObject());
}
