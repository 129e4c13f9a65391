/*
 * Shake stores the current local pose and sets the strength; Update then scatters the object
 * around that pose, less each frame, until the strength is zero.
 */
#include "vehicle/cameras/CameraShake.h"

#include "core/Describe.h"
#include "platform/core/Reflection.h"
#include "platform/device/Random.h"

void CameraShake::Describe(eng::Schema<CameraShake>& s) {
    SR_OPERATIONS(s, CameraShake, Shake);
}
SR_REGISTER_COMPONENT(CameraShake)

void CameraShake::Shake() {
    originPosition = transform().LocalPosition();
    originRotation = transform().LocalRotation();
    shake_decay = 0.005f;
    shake_intensity = 0.09f;
}

void CameraShake::Update() {
    if (shake_intensity <= 0) return;
    // Offsets start from the stored pose, not the last shaken one, so they cannot add up to a
    // drift.
    transform().SetLocalPosition(originPosition + eng::Random::InsideUnitSphere() * shake_intensity);
    auto jitter = [&] { return eng::Random::Range(-shake_intensity, shake_intensity) * 0.2f; };
    eng::Quaternion q = originRotation;
    q.x += jitter();
    q.y += jitter();
    q.z += jitter();
    q.w += jitter();
    // Jittered components no longer make a rotation; normalise them back into one.
    transform().SetLocalRotation(glm::normalize(q));
    shake_intensity -= shake_decay;
    // Rounding may leave a sliver above zero after the last step; cutting below half a step avoids
    // an extra frame.
    if (shake_intensity < shake_decay * 0.5f) shake_intensity = 0;  // 0.09 / 0.005: 18 frames
}
