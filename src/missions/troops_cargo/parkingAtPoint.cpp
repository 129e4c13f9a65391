/*
 * Passes the first "Bus" contact to the parent's ArmySettingInTruck as one StartAnimation call,
 * then empties and hides the parking display and switches this object off.
 */
#include "missions/troops_cargo/parkingAtPoint.h"

#include "core/Describe.h"
#include "missions/troops_cargo/ArmySettingInTruck.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"

void parkingAtPoint::Describe(eng::Schema<parkingAtPoint>& s) {
    SR_FIELDS(s, parkingAtPoint, isSitting_called);
    SR_OPTIONAL(s, parkingAtPoint, parkingfill, "display");
}
SR_REGISTER_COMPONENT(parkingAtPoint)

void parkingAtPoint::Start() {
    if (parkingfill) parkingfill->fillAmount = 0;
}

void parkingAtPoint::OnTriggerEnter(eng::Collider& other) {
    // The flag is never cleared here, so showing the point again doesn't start a second boarding.
    if (!other.gameObject().CompareTag("Bus") || isSitting_called) return;
    isSitting_called = true;
    eng::Transform* parent = transform().Parent();
    // With no parent, or no ArmySettingInTruck on it, the point still goes away but nobody boards.
    if (auto* army = parent ? parent->gameObject().GetComponent<ArmySettingInTruck>() : nullptr)
        army->StartAnimation();
    if (parkingfill) {
        parkingfill->fillAmount = 0;
        parkingfill->gameObject().SetActive(false);
    }
    gameObject().SetActive(false);
}

void parkingAtPoint::OnTriggerExit(eng::Collider&) {
    if (parkingfill) parkingfill->fillAmount = 0;
}
