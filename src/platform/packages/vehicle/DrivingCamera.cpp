/*
 * Places the camera rig from the followed vehicle's position and yaw and the current view. On each
 * LateUpdate the rig first adopts the vehicle that DrivingInput names as driven, then Follow eases
 * the heading and writes the rig's transform. A change of vehicle or view only sets snap_; the
 * next LateUpdate spends it on one update without easing, so the camera cuts instead of sweeping
 * across.
 */
#include "platform/packages/vehicle/DrivingCamera.h"
#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/vehicle/DrivingInput.h"
#include "platform/packages/vehicle/VehicleController.h"

namespace eng {

void DrivingView::Describe(Schema<DrivingView>& s) {
    SR_FIELDS(s, DrivingView, name, kind, offset, lookHeight, lookAhead, followSharpness);
}

namespace {
[[maybe_unused]] const bool kEnums = RegisterEnum<DrivingViewKind>(
    {{"Chase", DrivingViewKind::Chase}, {"Cab", DrivingViewKind::Cab}, {"Top", DrivingViewKind::Top}});

// Looks on the object itself first, then below it, then above it, so a caller may pass the
// vehicle's root or one of its parts.
VehicleController* ControllerOf(GameObject& g) {
    if (auto* c = g.GetComponent<VehicleController>()) return c;
    if (auto* c = g.GetComponentInChildren<VehicleController>(true)) return c;
    return g.GetComponentInParent<VehicleController>();
}
}  // namespace

void DrivingCamera::Describe(Schema<DrivingCamera>& s) {
    s.Optional("target", &DrivingCamera::target, "driven");
    SR_FIELDS(s, DrivingCamera, views, currentView);
    SR_OPERATIONS(s, DrivingCamera, SetCameraTarget, NextCameraView, SetCameraView);
}

void DrivingCamera::Awake() {
    // Views set up by the designer win; the defaults fill in only an empty list.
    if (!views.empty()) return;
    // Offsets and look points in m, sharpness in 1/s (see DrivingView).
    views = {
        {.name = "Near",
         .kind = DrivingViewKind::Chase,
         .offset = Vector3(0, 3.5f, -9),
         .lookHeight = 1.8f,
         .lookAhead = 3,
         .followSharpness = 4},
        {.name = "Far",
         .kind = DrivingViewKind::Chase,
         .offset = Vector3(0, 6, -16),
         .lookHeight = 1.5f,
         .lookAhead = 4,
         .followSharpness = 3},
        {.name = "Cab",
         .kind = DrivingViewKind::Cab,
         .offset = Vector3(0),
         .lookHeight = 0,
         .lookAhead = 0,
         .followSharpness = 0},
        {.name = "Top",
         .kind = DrivingViewKind::Top,
         .offset = Vector3(0, 28, 0),
         .lookHeight = 0,
         .lookAhead = 0,
         .followSharpness = 2},
    };
}

void DrivingCamera::Start() {
    snap_ = true;
}

void DrivingCamera::SetCameraTarget(GameObject* vehicle) {
    if (!vehicle) return;
    target = &vehicle->transform();
    if (VehicleController* c = ControllerOf(*vehicle))
        c->TakeControl();
    else
        Log::Warning("DrivingCamera: '" + vehicle->Name() + "' has no VehicleController; following it only");
    snap_ = true;
}

void DrivingCamera::NextCameraView() {
    if (views.empty()) return;
    SetCameraView((currentView + 1) % int(views.size()));
}

void DrivingCamera::SetCameraView(int index) {
    if (views.empty()) return;
    // The second modulo brings negative indices back into range, as C++ keeps the sign of the
    // dividend: with 4 views, -1 gives (-1 + 4) % 4 = 3, the last view, and 5 gives 1.
    currentView = ((index % int(views.size())) + int(views.size())) % int(views.size());
    snap_ = true;  // a cut, not a swoop through the vehicle
}

const DrivingView* DrivingCamera::View() const {
    if (views.empty()) return nullptr;
    // currentView is a public field and may hold an index past the list, so it is clamped here: 7
    // with 4 views shows view 3.
    return &views[size_t(std::clamp(currentView, 0, int(views.size()) - 1))];
}

void DrivingCamera::LateUpdate() {
    // After a hand-over the controls drive another vehicle: follow it.
    if (VehicleController* driven = gameObject().GetEngine().Get<DrivingInput>().Driven();
        driven && target != &driven->transform()) {
        target = &driven->transform();
        snap_ = true;
    }
    Follow(Time::DeltaTime(), snap_);
    snap_ = false;
}

void DrivingCamera::Follow(float dt, bool snap) {
    const Transform* t = target.Get();
    const DrivingView* view = View();
    if (!t || !view) return;
    Transform& rig = transform();
    const Vector3 p = t->Position();
    const float yaw = t->EulerAngles().y;
    // Share of the remaining angle closed in this step. The exponential makes the swing
    // independent of frame rate: sharpness 4 closes about 7.7 % in 0.02 s, and two such steps
    // match one of 0.04 s. Zero sharpness follows rigidly.
    const float k = snap || view->followSharpness <= 0 ? 1.f : 1.f - std::exp(-view->followSharpness * dt);
    heading_ = snap ? yaw : heading_ + math::DeltaAngle(heading_, yaw) * k;
    const Quaternion turn = math::Euler(Vector3(0, heading_, 0));
    switch (view->kind) {
        case DrivingViewKind::Cab: {
            const GameObject& g = t->gameObject();
            const auto* c = g.GetComponent<VehicleController>();
            // The eye is a point in the vehicle's own space, and the full rotation is used, so
            // this view pitches and rolls with the body while the others take only its yaw.
            const Vector3 eye = c ? c->cabViewOffset : Vector3(0, 2, 1);
            rig.SetPositionAndRotation(t->TransformPoint(eye), t->Rotation());
            break;
        }
        case DrivingViewKind::Top:
            // Only the height of the offset counts here; its x and z are ignored.
            rig.SetPositionAndRotation(p + Vector3(0, view->offset.y, 0),
                                       turn * math::Euler(Vector3(90, 0, 0)));
            break;
        case DrivingViewKind::Chase: {
            // Position is taken unsmoothed and only the heading lags, so the distance holds at any
            // speed. The default Near view at heading 0 sits at (0, 3.5, -9) and looks at (0, 1.8,
            // 3) from the vehicle, about 8 degrees downward.
            const Vector3 at = p + turn * view->offset;
            const Vector3 look = p + Vector3(0, view->lookHeight, 0) + turn * Vector3(0, 0, view->lookAhead);
            rig.SetPositionAndRotation(at, math::LookRotation(look - at));
            break;
        }
    }
}

SR_REGISTER_COMPONENT(DrivingCamera)

}  // namespace eng
