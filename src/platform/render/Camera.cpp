#include "platform/render/Camera.h"
#include "platform/core/Reflection.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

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

namespace {

// The cameras switched on, in any order: Main is asked every frame (the terrain's detail follows
// it), and a walk over the scene to find them cost more than the rest of the game's frame.
std::vector<Camera*>& LiveCameras() {
    static auto* live = new std::vector<Camera*>();  // never freed: cameras may outlive statics
    return *live;
}

void Forget(Camera* c) {
    auto& live = LiveCameras();
    live.erase(std::remove(live.begin(), live.end(), c), live.end());
}

int Depth(const Transform* t) {
    int d = 0;
    for (; t->Parent(); t = t->Parent()) ++d;
    return d;
}

size_t Place(const Transform& t) {
    const Transform* p = t.Parent();
    if (p) return size_t(std::find(p->Children().begin(), p->Children().end(), &t) - p->Children().begin());
    const auto& roots = t.gameObject().GetEngine().Roots();
    return size_t(std::find(roots.begin(), roots.end(), &t.gameObject()) - roots.begin());
}

// Whether a depth-first walk of the scene meets a before b (an object before its children, a
// component before the ones after it on its object).
bool Before(const Component& a, const Component& b) {
    if (&a.gameObject() == &b.gameObject()) {
        for (const auto& c : a.gameObject().Components()) {
            if (c.get() == &a) return true;
            if (c.get() == &b) return false;
        }
        return false;
    }
    const Transform* x = &a.transform();
    const Transform* y = &b.transform();
    int dx = Depth(x), dy = Depth(y);
    for (; dx > dy; --dx) x = x->Parent();
    for (; dy > dx; --dy) y = y->Parent();
    if (x == y) return &a.transform() == x;  // one is under the other: the upper comes first
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return Place(*x) < Place(*y);
}

}  // namespace

void Camera::OnEnable() {
    LiveCameras().push_back(this);
}

void Camera::OnDisable() {
    Forget(this);
}

Camera::~Camera() {
    Forget(this);
}

Camera* Camera::Main() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : LiveCameras())
        if (&c->gameObject().GetEngine() == e && c->gameObject().CompareTag("MainCamera") &&
            (!first || Before(*c, *first)))
            first = c;
    return first;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> all;
    Engine* e = Engine::CurrentOrNull();
    if (!e) return all;
    for (Camera* c : e->FindObjectsOfType<Camera>())
        if (c->IsActiveAndEnabled()) all.push_back(c);
    // A stable sort keeps cameras of equal depth in the order the engine found them, so their
    // drawing order does not flicker.
    std::stable_sort(all.begin(), all.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return all;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Leaves out the object's scale, which would otherwise stretch the view.
    Matrix4 world = glm::translate(Matrix4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    float nearP = std::max(nearClipPlane, 0.001f);
    // Keeps the planes apart, since equal ones would divide by zero: near 0.3 with far 0.1 gives
    // far 0.31.
    float farP = std::max(farClipPlane, nearP + 0.01f);
    // The negated test also catches NaN, which aspect <= 0 would let through.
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
    // In perspective w is the distance along the view, so it is zero in the camera's own plane.
    // Points behind the camera still get x and y; callers tell them by a negative z.
    if (clip.w == 0) return {0, 0, view.z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z};
}

}  // namespace eng
