/*
 * Measures the body's speed each frame and nudges the engine sound's volume up or down from its
 * current value.
 */
#include "vehicle/BusEngineSoundHandler.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"

void BusEngineSoundHandler::Describe(eng::Schema<BusEngineSoundHandler>& s) {
    SR_FIELDS(s, BusEngineSoundHandler, busEngineSound, speed);
}
SR_REGISTER_COMPONENT(BusEngineSoundHandler)

void BusEngineSoundHandler::Update() {
    auto* rb = gameObject().GetComponent<eng::Rigidbody>();
    speed = rb ? glm::length(rb->Velocity()) : 0.f;
    if (!SR_REQUIRE(busEngineSound)) return;
    const float dt = eng::Time::DeltaTime();
    const float v = busEngineSound->Volume();
    // From 0 to 1 the rise takes 100 seconds, the fall back one second; a speed of exactly 5 fades
    // out.
    busEngineSound->SetVolume(speed > 5 ? v + 0.01f * dt : v - 1.f * dt);
}
