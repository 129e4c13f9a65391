#pragma once
// A loaded truck with the package's controller on a big flat ground, driven from the keyboard.
#include "platform/input/Input.h"
#include "platform/packages/vehicle/DrivingCamera.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/TruckFixture.h"
#include "platform/store/ScopedPrefs.h"

namespace physics_test {

inline VehicleController* AddController(Truck& t) {
    auto* vc = t.root->AddComponent<VehicleController>();
    vc->preset = VehiclePreset::Truck;
    return vc;
}

struct Driving {
    ScopedPrefs prefs;
    Engine e;
    GameObject* ground = Ground(e, 4000);
    Truck truck = MakeTruck(e, Vector3(0, Truck::RestHeight(), 0));
    VehicleController* vc = AddController(truck);

    Driving() { RunFor(e, 0.5f); }
    // Holds the throttle until the truck goes this fast.
    void SpeedUpTo(float kmh) {
        Input::SetKey(Key::W, true);
        for (int i = 0; i < 3000 && vc->SpeedKmh() < kmh; ++i) e.Frame(0.02f);
        Input::SetKey(Key::W, false);
    }
    float Yaw() const { return math::DeltaAngle(0, truck.root->transform().EulerAngles().y); }
};

}  // namespace physics_test
