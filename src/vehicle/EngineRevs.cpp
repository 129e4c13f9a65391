/*
 * Start builds a looping source on a child object and sets it to idle. Update then measures the
 * object's movement, smooths it into kmh_, waits for the release and maps the speed to pitch and
 * volume. The speed is tracked even before the release, so the first audible frame already has a
 * current value. running_ goes from false to true once and is not set back.
 */
#include "vehicle/EngineRevs.h"

#include <algorithm>

#include "core/Describe.h"
#include "core/SoundGates.h"
#include "level/GameplayScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/BusEngineSoundHandler.h"

void EngineRevs::Describe(eng::Schema<EngineRevs>& s) {
    SR_FIELDS(s, EngineRevs, clip, idlePitch, topPitch, idleVolume, fullVolume, topSpeed, spatialBlend,
              minDistance, maxDistance, startsWithLevel);
}
SR_REGISTER_COMPONENT(EngineRevs)

void EngineRevs::Start() {
    auto* handler = gameObject().GetComponent<BusEngineSoundHandler>();
    eng::GameObject* holder =
        handler && handler->busEngineSound ? &handler->busEngineSound->gameObject() : &gameObject();
    eng::GameObject* g = gameObject().GetEngine().CreateObject("EngineRevs");
    g->transform().SetParent(&holder->transform(), false);
    auto* a = g->AddComponent<eng::AudioSource>();
    a->SetClip(clip);
    a->loop = true;
    a->spatialBlend = spatialBlend;
    a->minDistance = minDistance;
    a->maxDistance = maxDistance;
    a->pitch = idlePitch;
    a->SetVolume(idleVolume);
    source_ = a;
    last_ = transform().Position();
}

void EngineRevs::Update() {
    eng::AudioSource* a = source_.Get();
    if (!a) return;
    const eng::Vector3 now = transform().Position();
    const float dt = eng::Time::DeltaTime();
    // A frame of zero length would divide by zero, so it leaves the smoothed speed alone.
    if (dt > 0) {
        const float kmh = glm::length(now - last_) / dt * 3.6f;
        // Moving 0.2 units in 0.02 s is 36 km/h; from rest, kmh_ goes 0.16 of the way, to 5.76.
        // The cap at 1 keeps frames longer than 0.125 s from overshooting.
        kmh_ += (kmh - kmh_) * std::min(1.f, dt * 8.f);  // steady against uneven physics steps
    }
    last_ = now;
    if (!running_) {
        auto* rb = gameObject().GetComponent<eng::Rigidbody>();
        GameplayScript* gs = GameplayScript::gsh.Get();
        // Released once by the engine start; the hand brake later freezes the body, not the engine.
        running_ = !startsWithLevel || (gs && gs->IsGameStarted && rb && !rb->IsKinematic());
    }
    if (!running_) return;
    if (!a->IsPlaying()) PlayBackground(source_);
    float top = topSpeed;
    if (top <= 0)
        if (auto* vc = gameObject().GetComponent<eng::VehicleController>()) top = vc->maxSpeed;
    // Without a usable top speed the engine stays at idle. With the default settings, half the top
    // speed gives pitch 1.35 and volume 0.7.
    const float r = top > 0 ? std::clamp(kmh_ / top, 0.f, 1.f) : 0.f;
    a->pitch = idlePitch + (topPitch - idlePitch) * r;
    a->SetVolume(idleVolume + (fullVolume - idleVolume) * r);
}
