#pragma once
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"

namespace eng {

// One wheel of a VehicleController: its physical wheel, the mesh that shows it, and its role.
struct VehicleWheel {
    Ref<WheelCollider> collider;
    Ref<Transform> mesh;     // placed at the wheel's pose every frame; may be null
    bool steer = false;      // turns with the steering
    bool drive = false;      // takes motor torque
    bool handBrake = false;  // held by the hand brake as well as the brake

    static void Describe(Schema<VehicleWheel>& s) {
        s.Field("collider", &VehicleWheel::collider)
            .Field("mesh", &VehicleWheel::mesh)
            .Field("steer", &VehicleWheel::steer)
            .Field("drive", &VehicleWheel::drive)
            .Field("handBrake", &VehicleWheel::handBrake);
    }
};

}  // namespace eng
