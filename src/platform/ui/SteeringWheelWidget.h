#pragma once
// An on-screen steering wheel. Dragging a pointer around the wheel's centre turns it by the
// angle the pointer sweeps (clockwise = positive = steer right), up to +-maximumSteeringAngle;
// released, it springs back to 0 at returnSpeed. Its element turns with it (the object's local
// rotation about z). Every frame, after the interface events, it calls onAngle with the
// current angle as the float argument (the binding's own argument is a placeholder, written
// as a float in the scene file: "argument": 0.0).
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/PointerHandler.h"

namespace eng {

class SteeringWheelWidget : public Behaviour, public PointerHandler {
  public:
    float maximumSteeringAngle = 200;  // degrees each way, > 0
    float returnSpeed = 400;           // degrees per real second back to the centre, >= 0
    bool normalized = false;           // report angle / maximum (-1..1) instead of degrees
    std::vector<Binding> onAngle;      // called every frame with the angle (float)

    float Angle() const { return angle_; }  // degrees, clockwise positive
    float Normalized() const;               // -1..1
    bool IsHeld() const { return holder_ >= 0; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void LateUpdate() override;
    void OnEnable() override { holder_ = -1; }  // a copy made mid-drag starts untouched
    void OnDisable() override;
    void Awake() override;

    static void Describe(Schema<SteeringWheelWidget>& s);

  private:
    // Direction of the pointer from the centre, degrees clockwise on screen; false at the centre.
    bool PointerAngle(Vector2 screenPoint, float& degrees) const;

    float angle_ = 0;
    float lastPointerAngle_ = 0;
    bool hasPointerAngle_ = false;
    int holder_ = -1;  // pointer id turning the wheel
};

}  // namespace eng
