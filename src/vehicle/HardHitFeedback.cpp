#include "vehicle/HardHitFeedback.h"

#include <algorithm>
#include <cmath>

#include "core/Describe.h"
#include "core/Require.h"
#include "core/SoundGates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/device/Device.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "vehicle/cameras/CameraShake.h"

namespace {
// A contact whose surface faces up this much is ground to stand on (a road, a ramp, a landing).
constexpr float kGroundNormalY = 0.7f;
}  // namespace

void HardHitFeedback::Describe(eng::Schema<HardHitFeedback>& s) {
    SR_FIELDS(s, HardHitFeedback, thud, minSpeed, quietTime);
    SR_OPTIONAL(s, HardHitFeedback, cameraShake, "found");
}
SR_REGISTER_COMPONENT(HardHitFeedback)

void HardHitFeedback::Awake() {
    vehicle_ = gameObject().GetComponent<eng::VehicleController>();
}

void HardHitFeedback::OnCollisionEnter(eng::Collision& c) {
    if (!vehicle_ || !vehicle_->IsDriven() || c.contacts.empty() || !c.collider) return;
    const eng::ContactPoint& contact = c.contacts.front();
    if (contact.normal.y > kGroundNormalY) return;
    // The normal points from the obstacle towards us: closing speed is against it.
    const float into = -glm::dot(c.relativeVelocity, contact.normal) * 3.6f;
    if (into < minSpeed) return;
    const double now = eng::Time::GameTimeExact();
    if (now - lastHit_ < quietTime) return;
    lastHit_ = now;
    ++hits_;
    if (eng::AudioSource* a = SR_REQUIRE(thud)) {
        // Louder the harder the hit, full at twice the least speed.
        a->SetVolume(std::clamp(into / (2 * minSpeed), 0.5f, 1.f));
        PlayEffect(thud);
    }
    if (!cameraShake) cameraShake = eng::FindObjectOfType<CameraShake>();
    if (CameraShake* shake = cameraShake.Get()) shake->Shake();
    eng::Device::Vibrate();
}
