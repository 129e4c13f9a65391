/*
 * Sets the volume of this object's sound each frame from the distance between the two targets, and
 * leaves it as it was while the source or a target is missing.
 */
#include "missions/DistanceOfObjects.h"

#include "core/Describe.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"

void DistanceOfObjects::Describe(eng::Schema<DistanceOfObjects>& s) {
    SR_FIELDS(s, DistanceOfObjects, target1, target2);
}
SR_REGISTER_COMPONENT(DistanceOfObjects)

float DistanceOfObjects::VolumeAt(float d) {
    // At 75 units this gives 0.5; past 150 the formula would go negative, so zero is returned
    // instead.
    return d > kSilentAt ? 0.f : 1.f - d / kSilentAt;
}

void DistanceOfObjects::Update() {
    auto* source = gameObject().GetComponent<eng::AudioSource>();
    if (!source || !target1 || !target2) return;
    source->SetVolume(
        VolumeAt(glm::length(target1->transform().Position() - target2->transform().Position())));
}
