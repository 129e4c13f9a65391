#pragma once
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/WheelCollider.h"

namespace eng {

// One wheel of a VehicleController: its physical wheel, the mesh that shows it, and its role.
struct VehicleWheel {
    Ref<WheelCollider> collider;
    Ref<Transform> mesh;     // placed at the wheel's pose every frame; may be null
    bool steer = false;      // turns with the steering
    bool drive = false;      // takes motor torque
    bool handBrake = false;  // held by the hand brake as well as the brake

    static void Describe(Schema<VehicleWheel>& s);
};

}  // namespace eng
