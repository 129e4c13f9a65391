#include "vehicle/SpeedReporter.h"

#include "core/PrefKeys.h"
#include "platform/core/Reflection.h"

void SpeedReporter::Describe(eng::Schema<SpeedReporter>& s) {
    s.Optional("vehicle", &SpeedReporter::vehicle, "own");
}
SR_REGISTER_COMPONENT(SpeedReporter)

void SpeedReporter::Awake() {
    if (!vehicle) vehicle = gameObject().GetComponent<eng::VehicleController>();
}

void SpeedReporter::FixedUpdate() {
    // Runs after the controller on the same object, which takes the controls over when the
    // driven vehicle is gone, so the step of a hand-over already reports the new vehicle.
    if (vehicle && vehicle->IsActiveAndEnabled() && vehicle->IsDriven())
        PrefKeys::CarSpeed.SetTransient(vehicle->SpeedKmh());
}
