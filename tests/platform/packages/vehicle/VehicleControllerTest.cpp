#include <gtest/gtest.h>

#include <cstdio>

#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/TerrainCollider.h"
#include <btBulletDynamicsCommon.h>
#include "platform/physics/TruckFixture.h"
#include "platform/store/ScopedPrefs.h"

using namespace eng;
using namespace physics_test;

static void Probe(bool terrain) {
    ScopedPrefs prefs;
    Engine e;
    if (terrain) {
        GameObject* g = e.CreateObject("T");
        g->transform().SetPosition(Vector3(-1000, 0, -1000));
        auto* tc = g->AddComponent<TerrainCollider>();
        tc->SetSize(Vector3(2000, 1, 2000));
        tc->SetHeights(3, 3, std::vector<float>(9, 0.f));
    } else Ground(e, 2000);
    Truck t = MakeTruck(e, Vector3(0, Truck::RestHeight(), 0));
    auto* vc = t.root->AddComponent<VehicleController>();
    vc->preset = VehiclePreset::Truck;
    RunFor(e, 1);
    Input::SetKey(Key::W, true);
    for (int s = 0; s < 30; ++s) {
        float maxRoll = 0;
        int air = 0;
        for (int i = 0; i < 50; ++i) { e.Frame(0.02f); for (auto* w : t.wheels) air += !w->IsGrounded(); Vector3 eu = t.root->transform().EulerAngles(); maxRoll = std::max(maxRoll, std::fabs(eu.z > 180 ? eu.z - 360 : eu.z)); }
        WheelHit h; t.wheels[0]->GetGroundHit(h);
        if (s % 3 == 2) std::printf("terrain %d t=%d speed=%.1f z=%.0f max roll %.3f hit y %.7f n %.7f %.7f pairs %zu air %d\n", terrain, s + 1, vc->SpeedKmh(), t.root->transform().Position().z, maxRoll, h.point.y, h.normal.x, h.normal.y, e.Get<PhysicsWorld>().Bullet().getDispatcher()->getNumManifolds() + 0ul, air);
    }
}

TEST(VehicleController, Probe) {
    Probe(false);
    Probe(true);
}
