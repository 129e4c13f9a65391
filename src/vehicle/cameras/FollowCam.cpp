#include "vehicle/cameras/FollowCam.h"

#include "core/Describe.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

void FollowCam::Describe(eng::Schema<FollowCam>& s) {
    SR_OPTIONAL(s, FollowCam, MainCamera, "found");
}
SR_REGISTER_COMPONENT(FollowCam)

void FollowCam::Start() {
    MainCamera = eng::GameObject::FindWithTag("MainCamera");
    // Without a main camera there is nothing to follow; say so once rather than every frame.
    if (!MainCamera) eng::Log::Warning("FollowCam: no object tagged MainCamera; staying where it is");
}

void FollowCam::Update() {
    if (!MainCamera) return;
    const eng::Vector3 p = MainCamera->transform().Position();
    transform().SetPosition({p.x, p.y + 50, p.z});
}
