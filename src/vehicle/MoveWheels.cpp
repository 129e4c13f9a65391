/*
 * Gives each wheel mesh a physics wheel and makes the mesh follow it. Start builds a collider per
 * mesh and keeps the two as pairs; Update then reads rpm, steering angle and ground contact from
 * the collider, and turns and lifts or lowers the mesh. Steered wheels measure their height along
 * the body's up direction, the others in their parent's space.
 */
#include "vehicle/MoveWheels.h"

#include <algorithm>
#include <limits>

#include "core/Describe.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/WheelSpin.h"

void MoveWheels::Describe(eng::Schema<MoveWheels>& s) {
    SR_FIELDS(s, MoveWheels, WheelsThatSteer, WheelsWithoutSteer);
}
SR_REGISTER_COMPONENT(MoveWheels)

namespace {

// Height of what the mesh draws, in world units: the shapes of its subtree, each as the box of
// its size turned and scaled by its object.
float RenderedHeight(eng::Transform& mesh) {
    // These start inverted, so the first corner replaces both; without renderers hi stays below lo
    // and the result is 0.
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (eng::MeshRenderer* r : mesh.gameObject().GetComponentsInChildren<eng::MeshRenderer>(true)) {
        const eng::Vector3 h = r->size * 0.5f;
        for (int c = 0; c < 8; ++c) {
            // The three bits of c pick the signs, so 0 to 7 visits all eight corners: 5 gives +x,
            // -y, +z.
            const eng::Vector3 corner{(c & 1) ? h.x : -h.x, (c & 2) ? h.y : -h.y, (c & 4) ? h.z : -h.z};
            const float y = r->transform().TransformPoint(corner).y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
    }
    return hi > lo ? hi - lo : 0.f;
}

eng::Vector3 BodyUp(const eng::WheelCollider& w) {
    eng::Rigidbody* body = w.attachedRigidbody();
    return body ? body->transform().Up() : w.transform().Up();
}

}  // namespace

eng::Ref<eng::WheelCollider> MoveWheels::BuildWheel(eng::Transform& mesh) {
    eng::GameObject* go = eng::CreateObject(mesh.gameObject().Name() + "Collider");
    // A sibling of the mesh, not its child: Update spins the mesh, and a child collider would turn
    // with it.
    go->transform().SetParent(mesh.Parent(), false);
    go->transform().SetPositionAndRotation(mesh.Position(), mesh.Rotation());
    const float radius = RenderedHeight(mesh) * 0.5f;
    auto* w = go->AddComponent<eng::WheelCollider>();
    // Half the drawn height, so 0.9 gives 0.45; a mesh that draws nothing gets 0.5.
    w->radius = radius > 0 ? radius : 0.5f;
    w->suspensionDistance = 0.6f;
    w->suspensionSpring = {.spring = 6000, .damper = 600, .targetPosition = 0};  // N/m, N*s/m, fully extended
    w->forwardFriction = {.extremumSlip = 0.09056766f,
                          .extremumValue = 799.9999f,
                          .asymptoteSlip = 0.543406f,
                          .asymptoteValue = 300,
                          .stiffness = 0.82f};
    w->sidewaysFriction = {.extremumSlip = 0.1f,
                           .extremumValue = 2000,
                           .asymptoteSlip = 3,
                           .asymptoteValue = 600,
                           .stiffness = 1.9f};
    w->SetCenter({0, 0.39f, 0});
    return w;
}

void MoveWheels::Start() {
    for (auto& mesh : WheelsThatSteer)
        if (mesh) _wheelsThatSteer.emplace_back(mesh, BuildWheel(*mesh));
    for (auto& mesh : WheelsWithoutSteer)
        if (mesh) _wheelsWithoutSteer.emplace_back(mesh, BuildWheel(*mesh));
    // -1 matches neither 0 nor 1, so a steered wheel's first pass through Update logs its state.
    logged_.assign(_wheelsThatSteer.size(), -1);
}

void MoveWheels::Update() {
    const float dt = eng::Time::DeltaTime();
    eng::WheelHit hit;
    for (size_t i = 0; i < _wheelsThatSteer.size(); ++i) {
        eng::Transform* mesh = _wheelsThatSteer[i].first.Get();
        eng::WheelCollider* wheel = _wheelsThatSteer[i].second.Get();
        if (!mesh || !wheel) continue;
        const eng::Vector3 a = mesh->LocalEulerAngles();
        // Steering is set outright while x keeps the spin so far; the next line adds this frame's
        // turn. Steer 20 with z 5 gives y 15.
        mesh->SetLocalEulerAngles({a.x, wheel->steerAngle - a.z, a.z});
        mesh->Rotate(eng::Vector3(1, 0, 0), WheelSpinDegrees(wheel->Rpm(), dt));
        const bool grounded = wheel->GetGroundHit(hit);
        if (grounded) {
            const float d = glm::dot(mesh->Position() - hit.point, BodyUp(*wheel));
            eng::Vector3 p = mesh->LocalPosition();
            // d is the mesh's height above the contact: with d 0.6 and radius 0.5 its local y
            // drops by 0.1, bringing the tyre's edge down to the ground.
            p.y -= d - wheel->radius;
            mesh->SetLocalPosition(p);
        }
        // Logged when the contact changes: every frame for every wheel would fill the log.
        if (logged_[i] != int(grounded)) {
            logged_[i] = grounded;
            eng::Log::Info(grounded ? "Hitting Ground" : " NOT Hitting Ground");
        }
    }
    for (auto& [meshRef, wheelRef] : _wheelsWithoutSteer) {
        eng::Transform* mesh = meshRef.Get();
        eng::WheelCollider* wheel = wheelRef.Get();
        if (!mesh || !wheel) continue;
        mesh->Rotate(eng::Vector3(1, 0, 0), WheelSpinDegrees(wheel->Rpm(), dt));
        // Without contact the mesh keeps its last local height.
        if (!wheel->GetGroundHit(hit)) continue;
        // Only the height follows the ground; the wheel keeps its place along and across the axle.
        const eng::Transform* parent = mesh->Parent();
        // The hit point is in world space, but the height set below is relative to the parent.
        const float contactY = parent ? parent->InverseTransformPoint(hit.point).y : hit.point.y;
        eng::Vector3 p = mesh->LocalPosition();
        // Contact at -0.3 and radius 0.5 put the centre at 0.2.
        p.y = wheel->radius + contactY;
        mesh->SetLocalPosition(p);
    }
}
