/*
 * Sets off a rock fall when a "Car" collider enters: StartLandSliding vibrates the device, shows
 * the warning, shakes the camera if there is a shake, and frees the rocks.
 */
#include "missions/hazards/LandSliding.h"

#include "core/Describe.h"
#include "core/Require.h"
#include "core/ShowHide.h"
#include "platform/core/Reflection.h"
#include "platform/device/Device.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/cameras/CameraShake.h"

void LandSliding::Describe(eng::Schema<LandSliding>& s) {
    SR_FIELDS(s, LandSliding, RockParnet, Warning);
    SR_OPERATIONS(s, LandSliding, StartLandSliding);
}
SR_REGISTER_COMPONENT(LandSliding)

void LandSliding::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().CompareTag("Car")) StartLandSliding();
}

void LandSliding::StartLandSliding() {
    eng::Device::Vibrate();
    Show(Warning);
    // A scene without a shake still releases its rocks.
    if (auto* shake = eng::FindObjectOfType<CameraShake>()) shake->Shake();
    // Kinematic bodies ignore gravity, so clearing the flag on each body under RockParnet is what
    // lets the rocks drop.
    if (SR_REQUIRE(RockParnet))
        for (eng::Rigidbody* rb : RockParnet->GetComponentsInChildren<eng::Rigidbody>())
            rb->SetIsKinematic(false);
    eng::Destroy(&gameObject());
}
