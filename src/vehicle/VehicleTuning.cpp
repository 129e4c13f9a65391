/*
 * Start reads the wheel radii and the body mass from the controller once, then overwrites its
 * speed, torque and steering limits. Without a controller it logs a warning and changes nothing.
 */
#include "vehicle/VehicleTuning.h"

#include <algorithm>

#include "core/Describe.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Rigidbody.h"

void VehicleTuning::Describe(eng::Schema<VehicleTuning>& s) {
    SR_FIELDS(s, VehicleTuning, topSpeed, acceleration, steerAngle, steerSpeed);
}
SR_REGISTER_COMPONENT(VehicleTuning)

void VehicleTuning::Start() {
    auto* vc = gameObject().GetComponent<eng::VehicleController>();
    if (!vc) {
        eng::Log::Warning("VehicleTuning on '" + gameObject().Name() + "' has no VehicleController to tune");
        return;
    }
    float radius = 0;
    for (const eng::VehicleWheel& w : vc->wheels) radius += w.collider ? w.collider->radius : 0.f;
    radius = vc->wheels.empty() ? 0.5f : radius / float(vc->wheels.size());
    const float mass = vc->Body() ? vc->Body()->Mass() : 1000.f;
    vc->maxSpeed = std::max(topSpeed, 1.f);
    // Torque is force times radius: acceleration 2 with mass 1000 and radius 0.5 gives 1000.
    vc->maxMotorTorque = std::max(acceleration, 0.f) * mass * radius;
    vc->maxSteerAngle = std::clamp(steerAngle, 0.f, 60.f);
    // Uses the limit set just above, so the high-speed angle cannot exceed it.
    vc->highSpeedSteerAngle = std::min(vc->highSpeedSteerAngle, vc->maxSteerAngle);
    vc->steerSpeed = std::max(steerSpeed, 1.f);
}
