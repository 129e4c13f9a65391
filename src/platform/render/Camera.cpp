#include "platform/render/Camera.h"
#include "platform/core/Reflection.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ActiveComponents.h"
#include "platform/core/Engine.h"

namespace eng {

[[maybe_unused]] static const bool clearFlagsRegistered = RegisterEnum<CameraClearFlags>({
    {"Skybox", CameraClearFlags::Skybox},
    {"SolidColor", CameraClearFlags::SolidColor},
    {"Depth", CameraClearFlags::Depth},
    {"Nothing", CameraClearFlags::Nothing},
});

void Camera::Describe(Schema<Camera>& s) {
    SR_FIELDS(s, Camera, fieldOfView, nearClipPlane, farClipPlane, depth, clearFlags, backgroundColor, rect,
              targetTexture, targetSize, cullingMask, orthographic, orthographicSize, fog, renderInterval,
              overlayMask);
}
SR_REGISTER_COMPONENT(Camera)

Camera* Camera::Main() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    // Asked every frame (the terrain's detail follows it): the cameras are kept until the
    // scene's shape changes; the tags and switches are read at each call.
    static ActiveComponents<Camera> cameras;
    for (Camera* c : cameras.Get(*e))
        if (c->IsActiveAndEnabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> all;
    Engine* e = Engine::CurrentOrNull();
    if (!e) return all;
    for (Camera* c : e->FindObjectsOfType<Camera>())
        if (c->IsActiveAndEnabled()) all.push_back(c);
    std::stable_sort(all.begin(), all.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return all;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    Matrix4 world = glm::translate(Matrix4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    float nearP = std::max(nearClipPlane, 0.001f);
    float farP = std::max(farClipPlane, nearP + 0.01f);
    if (!(aspect > 0)) aspect = 1;
    if (orthographic) {
        float h = std::max(orthographicSize, 0.001f);
        return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearP, farP);
    }
    float fov = std::clamp(fieldOfView, 1.f, 179.f);
    return glm::perspectiveLH_NO(fov * math::kDeg2Rad, aspect, nearP, farP);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p, float aspect) const {
    Vector4 view = ViewMatrix() * Vector4(p, 1);
    Vector4 clip = ProjectionMatrix(aspect) * view;
    if (clip.w == 0) return {0, 0, view.z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z};
}

}  // namespace eng
