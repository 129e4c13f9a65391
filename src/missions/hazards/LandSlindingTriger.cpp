/*
 * Vibrates the device and shows the stones when a "Bus" collider enters. The object stays in
 * place, so each later entry does the same again.
 */
#include "missions/hazards/LandSlindingTriger.h"

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "platform/core/Reflection.h"
#include "platform/device/Device.h"
#include "platform/physics/Collider.h"

void LandSlindingTriger::Describe(eng::Schema<LandSlindingTriger>& s) {
    SR_FIELDS(s, LandSlindingTriger, stones);
}
SR_REGISTER_COMPONENT(LandSlindingTriger)

void LandSlindingTriger::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Bus")) return;
    eng::Device::Vibrate();
    Show(stones);
}
