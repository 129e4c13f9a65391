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
    SR_FIELDS(s, EngineRevs, clip, idlePitch, topPitch, idleVolume, fullVolume, topSpeed, spatialBlend);
}
SR_REGISTER_COMPONENT(EngineRevs)

void EngineRevs::Start() {
    auto* handler = gameObject().GetComponent<BusEngineSoundHandler>();
    eng::GameObject* holder = handler && handler->busEngineSound ? &handler->busEngineSound->gameObject() : &gameObject();
    eng::GameObject* g = gameObject().GetEngine().CreateObject("EngineRevs");
    g->transform().SetParent(&holder->transform(), false);
    auto* a = g->AddComponent<eng::AudioSource>();
    a->SetClip(clip);
    a->loop = true;
    a->spatialBlend = spatialBlend;
    a->minDistance = 15;
    a->maxDistance = 150;
    a->pitch = idlePitch;
    a->SetVolume(idleVolume);
    source_ = a;
}

void EngineRevs::Update() {
    eng::AudioSource* a = source_.Get();
    if (!a) return;
    auto* rb = gameObject().GetComponent<eng::Rigidbody>();
    GameplayScript* gs = GameplayScript::gsh.Get();
    // Released once by the engine start; the hand brake later freezes the body, not the engine.
    if (!running_ && gs && gs->IsGameStarted && rb && !rb->IsKinematic()) running_ = true;
    if (!running_) return;
    if (!a->IsPlaying()) PlayBackground(source_);
    float top = topSpeed;
    if (top <= 0)
        if (auto* vc = gameObject().GetComponent<eng::VehicleController>()) top = vc->maxSpeed;
    const float kmh = rb ? glm::length(rb->Velocity()) * 3.6f : 0.f;
    const float r = top > 0 ? std::clamp(kmh / top, 0.f, 1.f) : 0.f;
    a->pitch = idlePitch + (topPitch - idlePitch) * r;
    a->SetVolume(idleVolume + (fullVolume - idleVolume) * r);
}
