// Engine sound fading, dust, silencing and the dashboard's engine start.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"
#include "vehicle/AllEngineSounds.h"
#include "vehicle/BusEngineSoundHandler.h"
#include "vehicle/CarDustParticle.h"

namespace {

// Every test builds a bare engine with only the objects one component needs, sets the input that
// component reads and steps 0.02 s frames to watch the result. The inputs are a body's velocity,
// the "CarSpeed" preference and a list of objects. The first two tests also pin the threshold of 5
// from both sides, with 5 itself on the quiet side.
TEST(BusEngineSound, FadesInSlowlyWhileMovingAndOutQuicklyWhenStanding) {
    eng::Engine e;
    eng::GameObject* bus = e.CreateObject("Bus");
    auto* rb = bus->AddComponent<eng::Rigidbody>();
    // Without ground the body would fall, and after a second that alone would be about 10 m/s,
    // well over the threshold.
    rb->SetUseGravity(false);
    auto* source = bus->AddComponent<eng::AudioSource>();
    auto* h = bus->AddComponent<BusEngineSoundHandler>();
    h->busEngineSound = source;
    source->SetVolume(0);
    e.Frame(0.02f);
    rb->SetVelocity({0, 0, 10});
    for (int i = 0; i < 50; ++i) e.Frame(0.02f);
    EXPECT_NEAR(source->Volume(), 0.01f, 0.002f) << "100 s from silent to full";
    source->SetVolume(0.8f);
    rb->SetVelocity({0, 0, 5});  // exactly 5 counts as standing
    // Half a second takes 0.8 down to 0.3, a fade of 1 per second.
    for (int i = 0; i < 25; ++i) e.Frame(0.02f);
    EXPECT_NEAR(source->Volume(), 0.3f, 0.03f);
    // Another 0.6 s would carry 0.3 below zero, so the exact 0 checked next shows that the volume
    // stops there.
    for (int i = 0; i < 30; ++i) e.Frame(0.02f);
    EXPECT_EQ(source->Volume(), 0.f);
}

TEST(CarDust, ShownWhileTheSpeedIsOverFive) {
    eng::ScopedPrefs prefs;
    eng::Engine e;
    eng::GameObject* p1 = e.CreateObject("p1");
    eng::GameObject* p2 = e.CreateObject("p2");
    auto* d = e.CreateObject("Dust")->AddComponent<CarDustParticle>();
    d->p1 = p1;
    d->p2 = p2;
    e.Frame(0.02f);
    EXPECT_FALSE(p1->ActiveSelf());
    eng::Prefs::SetTransientFloat("CarSpeed", 30);
    e.Frame(0.02f);
    EXPECT_TRUE(p1->ActiveSelf() && p2->ActiveSelf());
    eng::Prefs::SetTransientFloat("CarSpeed", 5);
    e.Frame(0.02f);
    EXPECT_FALSE(p1->ActiveSelf() || p2->ActiveSelf());
}

TEST(AllEngineSoundsTest, HidesEveryEngineObjectAndCopesWithNone) {
    eng::Engine e;
    auto* all = e.CreateObject("All")->AddComponent<AllEngineSounds>();
    // The list is still empty here, and the call must get through it.
    all->DisableAllSounds();
    eng::GameObject* a = e.CreateObject("a");
    eng::GameObject* b = e.CreateObject("b");
    // The null stands between the two objects so that b is hidden only if the loop goes on past
    // the gap.
    all->engineSounds = {a, nullptr, b};
    all->DisableAllSounds();
    EXPECT_FALSE(a->ActiveSelf() || b->ActiveSelf());
}

}  // namespace
