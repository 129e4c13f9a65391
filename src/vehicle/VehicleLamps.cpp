/*
 * Each frame works out from the vehicle controller whether the vehicle is braking or reversing and
 * switches the lamps only when the answer changes. A vehicle that is not driven counts as neither,
 * so its lamps go off.
 */
#include "vehicle/VehicleLamps.h"

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "platform/core/Reflection.h"
#include "platform/packages/vehicle/VehicleController.h"

void VehicleLamps::Describe(eng::Schema<VehicleLamps>& s) {
    SR_FIELDS(s, VehicleLamps, brakeLights, reverseLights);
}
SR_REGISTER_COMPONENT(VehicleLamps)

void VehicleLamps::Update() {
    auto* vc = gameObject().GetComponent<eng::VehicleController>();
    if (!vc) return;
    // Held still with no pedal (the automatic hold) counts as braking, as a foot on the pedal.
    const bool driven = vc->IsActiveAndEnabled() && vc->IsDriven();
    const int braking = driven && vc->Braking() > 0.05f ? 1 : 0;
    // Reverse drive lights the lamps before the vehicle moves, and rolling back faster than 0.5
    // lights them without drive.
    const int reversing = driven && (vc->Motor() < -0.05f || vc->ForwardSpeed() < -0.5f) ? 1 : 0;
    if (braking != braking_) Show(brakeLights, braking == 1);
    if (reversing != reversing_) Show(reverseLights, reversing == 1);
    braking_ = braking;
    reversing_ = reversing;
}

void VehicleLamps::OnDisable() {
    // -1 equals neither 0 nor 1, so the next Update sets both groups of lamps whatever state they
    // were left in.
    braking_ = reversing_ = -1;
}
