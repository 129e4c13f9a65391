#pragma once
// What a hand-over leaves behind and what it hands on, checked on the real scene's vehicles: the
// first vehicle parked (seen, solid, switched off, nobody's to drive), and the new vehicle driving
// as the garage's army truck does.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/BusEngineSoundHandler.h"

namespace handover_checks {

inline void ForEachInTree(eng::GameObject& g, const std::function<void(eng::GameObject&)>& f) {
    f(g);
    for (eng::Transform* c : g.transform().Children()) ForEachInTree(c->gameObject(), f);
}

inline void ExpectParked(eng::GameObject* vehicle) {
    ASSERT_NE(vehicle, nullptr);
    SCOPED_TRACE("parked: " + vehicle->Name());
    EXPECT_TRUE(vehicle->ActiveInHierarchy()) << "still seen where it was left";
    auto* vc = vehicle->GetComponent<eng::VehicleController>();
    ASSERT_NE(vc, nullptr);
    EXPECT_FALSE(vc->Enabled()) << "not drivable";
    if (auto* sound = vehicle->GetComponent<BusEngineSoundHandler>(); sound && sound->busEngineSound) {
        EXPECT_FALSE(sound->busEngineSound->IsActiveAndEnabled()) << "engine off";
    }
    int solid = 0, lit = 0, players = 0;
    ForEachInTree(*vehicle, [&](eng::GameObject& g) {
        if (!g.ActiveInHierarchy()) return;
        for (eng::Collider* c : g.GetComponents<eng::Collider>())
            if (c->IsActiveAndEnabled() && !c->IsTrigger()) ++solid;
        if (g.CompareTag("FrontLight") || g.CompareTag("BL_Indicator") || g.CompareTag("BR_Indicator") ||
            g.Name() == "BrakeLights" || g.Name() == "ReverseLights" || g.CompareTag("mapfollow"))
            ++lit;
        if (g.CompareTag("Bus") || g.CompareTag("Car")) ++players;
    });
    EXPECT_GT(solid, 0) << "a solid obstacle";
    EXPECT_EQ(lit, 0) << "lights and map marker off";
    EXPECT_EQ(players, 0) << "no zone or hazard takes it for the driven vehicle";
}

// The hand-over truck drives as the garage's army truck: the same body and handling.
inline void ExpectSameHandling(eng::GameObject* truck, eng::GameObject* armyTruck) {
    ASSERT_TRUE(truck && armyTruck);
    auto* a = truck->GetComponent<eng::VehicleController>();
    auto* b = armyTruck->GetComponent<eng::VehicleController>();
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(a->maxSpeed, b->maxSpeed);
    EXPECT_FLOAT_EQ(a->maxMotorTorque, b->maxMotorTorque);
    EXPECT_FLOAT_EQ(a->maxSteerAngle, b->maxSteerAngle);
    EXPECT_FLOAT_EQ(a->steerSpeed, b->steerSpeed);
    EXPECT_FLOAT_EQ(a->Body()->Mass(), b->Body()->Mass());
}

}  // namespace handover_checks
