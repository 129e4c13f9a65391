/*
 * Keeps one angle that pointer drags add to and LateUpdate passes on. The first pointer down
 * becomes the holder, and others are ignored until it is released or the wheel is disabled; with
 * no holder the angle moves back to 0. LateUpdate then turns the element and calls the bindings,
 * held or not.
 */
#include "platform/ui/SteeringWheelWidget.h"
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {
constexpr float kCentreDeadZone = 2;  // pixels: too near the centre to read a direction
}

float SteeringWheelWidget::Normalized() const {
    return maximumSteeringAngle > 0 ? angle_ / maximumSteeringAngle : 0;
}

bool SteeringWheelWidget::PointerAngle(Vector2 p, float& degrees) const {
    RectTransform* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return false;
    Vector2 d = p - rt->ScreenPivot();
    if (glm::length(d) < kCentreDeadZone) return false;
    // Screen y points down, so atan2 grows clockwise.
    degrees = std::atan2(d.y, d.x) * math::kRad2Deg;
    return true;
}

void SteeringWheelWidget::OnPointerDown(const PointerEvent& e) {
    if (holder_ >= 0) return;  // a second finger does not take the wheel over
    holder_ = e.pointerId;
    hasPointerAngle_ = PointerAngle(e.position, lastPointerAngle_);
}

void SteeringWheelWidget::OnPointerDrag(const PointerEvent& e) {
    if (e.pointerId != holder_) return;
    float now = 0;
    if (!PointerAngle(e.position, now)) return;
    // Adding just the change between two directions lets the wheel pass half a turn; atan2 jumps
    // from 180 to -180, hence DeltaAngle instead of a plain subtraction. After a press at the
    // centre, the first readable drag only sets the reference.
    if (hasPointerAngle_) {
        float limit = std::max(0.f, maximumSteeringAngle);
        angle_ = std::clamp(angle_ + math::DeltaAngle(lastPointerAngle_, now), -limit, limit);
    }
    lastPointerAngle_ = now;
    hasPointerAngle_ = true;
}

void SteeringWheelWidget::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId == holder_) holder_ = -1;
}

void SteeringWheelWidget::OnDisable() {
    holder_ = -1;
}

void SteeringWheelWidget::Awake() {
    gameObject().GetEngine().Get<EventSystem>();
}

void SteeringWheelWidget::LateUpdate() {
    if (holder_ < 0)
        angle_ = math::MoveTowards(angle_, 0, std::max(0.f, returnSpeed) * Time::UnscaledDeltaTime());
    // The angle grows clockwise but a rotation about z counter-clockwise, hence the minus.
    transform().SetLocalEulerAngles({0, 0, -angle_});
    float report = normalized ? Normalized() : angle_;
    for (const Binding& b : onAngle) {
        // The argument is set on a copy, so the stored binding keeps its own.
        Binding call = b;
        call.argument = Arg(report);
        call.Invoke();
    }
}

void SteeringWheelWidget::Describe(Schema<SteeringWheelWidget>& s) {
    SR_FIELDS(s, SteeringWheelWidget, maximumSteeringAngle, returnSpeed, normalized, onAngle);
}

SR_REGISTER_COMPONENT(SteeringWheelWidget)

}  // namespace eng
