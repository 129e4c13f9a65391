/*
 * Builds a fresh engine world for each test and gives it the means to place trigger volumes and
 * step time. Nothing happens between frames: MoveCar sets the truck's position at once and the
 * following frames let the triggers notice, while Run only lets time pass. Derived fixtures must
 * call this SetUp first, since it creates the level controller and the truck they build on.
 */
#pragma once
// A small world for mission components: a bare level controller with a few sounds, and a
// kinematic player vehicle with a "Bus" and a "Car" collider that tests move by hand.
#include <gtest/gtest.h>

#include <string>

#include "core/GameConstant.h"
#include "level/GameplayScript.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"

class MissionFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // These settings are static and would otherwise carry over from the previous test.
        PlayerPrefTags::Reset();
        eng::GameObject* level = e.CreateObject("Level");
        gs = level->AddComponent<GameplayScript>();
        gs->checkpointSound = Sound("checkpoint");
        gs->deathsound = Sound("death");
        car = e.CreateObject("Truck");
        car->transform().SetPosition({0, 0, -40});
        body = car->AddComponent<eng::Rigidbody>();
        body->SetIsKinematic(true);
        // Along z the "Bus" collider covers -2.5 to -0.5 from the truck's origin and the "Car" one
        // 1 to 3. The gap of 1.5 lets a test put just one of them into a trigger 1 unit deep.
        bus = Collider("Bus", -1.5f);
        cab = Collider("Car", 2.0f);
        e.Frame(0.02f);
        // Set after the first frame so that nothing the controller does on that frame can
        // overwrite it.
        gs->IsGameStarted = true;
    }
    eng::AudioSource* Sound(const std::string& clip) {
        eng::GameObject* g = e.CreateObject("snd_" + clip);
        auto* a = g->AddComponent<eng::AudioSource>();
        a->clip = clip;
        return a;
    }
    eng::GameObject* Collider(const char* tag, float z) {
        eng::GameObject* c = e.CreateObject(std::string(tag) + "Collider");
        c->SetTag(tag);
        c->transform().SetParent(&car->transform(), false);
        c->transform().SetLocalPosition({0, 0.5f, z});
        c->AddComponent<eng::BoxCollider>()->SetSize({2, 1, 2});
        return c;
    }
    // A trigger volume of this size at this place.
    eng::GameObject* Trigger(const std::string& name, eng::Vector3 at, eng::Vector3 size = {8, 3, 4}) {
        eng::GameObject* g = e.CreateObject(name);
        g->transform().SetPosition(at);
        auto* box = g->AddComponent<eng::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(size);
        return g;
    }
    void MoveCar(eng::Vector3 p, int frames = 2) {
        car->transform().SetPosition(p);
        for (int i = 0; i < frames; ++i) e.Frame(0.02f);
    }
    void Run(double seconds, float dt = 0.02f) {
        // Rounds to the nearest whole frame: 1.9 s at 0.02 s gives 95 frames.
        for (int i = 0, n = int(seconds / dt + 0.5); i < n; ++i) e.Frame(dt);
    }
    eng::AudioRecorder& sounds() { return eng::AudioRecorder::Current(); }

    // Declared before the engine, so it is built first and destroyed last; the engine shuts down
    // with the scoped preferences still in place.
    eng::ScopedPrefs prefs;
    eng::Engine e;
    GameplayScript* gs = nullptr;
    eng::GameObject* car = nullptr;
    eng::Rigidbody* body = nullptr;
    eng::GameObject* bus = nullptr;
    eng::GameObject* cab = nullptr;
};
