#include "missions/troops_cargo/LooseCargo.h"

#include <glm/geometric.hpp>

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void LooseCargo::Describe(eng::Schema<LooseCargo>& s) {
    SR_FIELDS(s, LooseCargo, covers, walls);
    SR_OPERATIONS(s, LooseCargo, PlaceOnMount);
}
SR_REGISTER_COMPONENT(LooseCargo)

void LooseCargo::OnEnable() {
    // On the bed at once, so no piece joins the world where it was lost; and again at the next
    // step: whoever shows the load may move the vehicle right after (the level set-up shows the
    // level, then puts the vehicle on its spawn point).
    if (mount_) PlaceOnMount();
    pending_ = true;
    tracking_ = false;
    ShowAll(walls);
    HideCovers();
}

void LooseCargo::FixedUpdate() {
    if (!mount_) TakeSeats();
    eng::GameObject* mount = mount_.Get();
    if (!mount) return;
    if (!mount->ActiveInHierarchy()) {
        // The vehicle was left behind: its load goes out of sight with it.
        gameObject().SetActive(false);
        return;
    }
    const eng::Vector3 at = mount->transform().Position();
    if (tracking_ && !pending_) {
        eng::Rigidbody* carrier = Carrier();
        const float travel = carrier ? glm::length(carrier->Velocity()) * eng::Time::FixedDeltaTime() : 0.f;
        if (glm::length(at - lastMount_) > travel + kTeleport) pending_ = true;
    }
    if (pending_) PlaceOnMount();
    lastMount_ = at;
    tracking_ = true;
}

void LooseCargo::TakeSeats() {
    eng::Transform* parent = transform().Parent();
    if (!parent) return;  // already loose, or never on a vehicle
    mount_ = &parent->gameObject();
    seats_.clear();
    for (eng::Transform* child : transform().Children())
        seats_.push_back({&child->gameObject(), child->LocalPosition(), child->LocalRotation()});
    // Out of the vehicle's hierarchy: a body under another body rides right only while its pose
    // happens to be written after its parent's each step; loose at the top it depends on nothing.
    transform().SetParent(nullptr, true);
}

eng::Rigidbody* LooseCargo::Carrier() const {
    eng::GameObject* mount = mount_.Get();
    return mount ? mount->GetComponentInParent<eng::Rigidbody>() : nullptr;
}

void LooseCargo::PlaceOnMount() {
    pending_ = false;
    eng::GameObject* mount = mount_.Get();
    if (!mount) return;
    const eng::Transform& m = mount->transform();
    transform().SetPositionAndRotation(m.Position(), m.Rotation());
    eng::Rigidbody* carrier = Carrier();
    for (const Seat& seat : seats_) {
        eng::GameObject* piece = seat.piece.Get();
        if (!piece) continue;
        piece->transform().SetLocalPosition(seat.position);
        piece->transform().SetLocalRotation(seat.rotation);
        if (auto* rb = piece->GetComponent<eng::Rigidbody>()) {
            rb->SetVelocity(carrier ? carrier->GetPointVelocity(piece->transform().Position())
                                    : eng::Vector3(0));
            rb->SetAngularVelocity(carrier ? carrier->AngularVelocity() : eng::Vector3(0));
        }
    }
    lastMount_ = m.Position();
}

void LooseCargo::HideCovers() {
    eng::Rigidbody* carrier = mount_ ? Carrier() : nullptr;
    eng::Transform* vehicle = carrier ? &carrier->transform() : nullptr;
    if (!vehicle) {
        // Not yet loose: the vehicle is the body above this holder.
        if (auto* rb = gameObject().GetComponentInParent<eng::Rigidbody>()) vehicle = &rb->transform();
    }
    if (!vehicle) return;
    for (const std::string& path : covers)
        if (eng::Transform* part = vehicle->Find(path)) part->gameObject().SetActive(false);
}
