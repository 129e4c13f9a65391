/*
 * Runs an ambient sound from enable to disable, or until the level is completed or failed,
 * whichever comes first. While enabled, Update sets the volume each frame from the distance
 * between the two targets.
 */
#include "missions/ambience/DistanceOfObjects.h"

#include "core/Describe.h"
#include "core/SoundGates.h"
#include "level/LevelEvents.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"

void DistanceOfObjects::Describe(eng::Schema<DistanceOfObjects>& s) {
    SR_FIELDS(s, DistanceOfObjects, target1, target2);
}
SR_REGISTER_COMPONENT(DistanceOfObjects)

float DistanceOfObjects::VolumeAt(float d) {
    // At 30 units this gives 0.8; past 150 the result is held at zero rather than going negative.
    return d > kSilentAt ? 0.f : 1.f - d / kSilentAt;
}

void DistanceOfObjects::OnEnable() {
    eng::Ref<eng::AudioSource> source(gameObject().GetComponent<eng::AudioSource>());
    // A source that is already playing is left to run on, not started again.
    if (source && !source->IsPlaying()) PlayBackground(source);
    completed_ = LevelEvents::Current().Completed.Subscribe([this] { Stop(); });
    failed_ = LevelEvents::Current().Failed.Subscribe([this] { Stop(); });
}

// Both handlers capture this object, so they are removed by their tokens before it can go away.
void DistanceOfObjects::OnDisable() {
    LevelEvents::Current().Completed.Unsubscribe(completed_);
    LevelEvents::Current().Failed.Unsubscribe(failed_);
    Stop();
}

void DistanceOfObjects::Stop() {
    StopSound(eng::Ref<eng::AudioSource>(gameObject().GetComponent<eng::AudioSource>()));
}

void DistanceOfObjects::Update() {
    auto* source = gameObject().GetComponent<eng::AudioSource>();
    if (!source || !target1 || !target2) return;
    source->SetVolume(
        VolumeAt(glm::length(target1->transform().Position() - target2->transform().Position())));
}
