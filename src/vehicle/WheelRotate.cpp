/*
 * Update turns the object by 200 times the frame time, 4 degrees at 0.02 s.
 */
#include "vehicle/WheelRotate.h"

#include "platform/core/Reflection.h"

void WheelRotate::Describe(eng::Schema<WheelRotate>&) {}
SR_REGISTER_COMPONENT(WheelRotate)

void WheelRotate::Update() {
    transform().Rotate(eng::Vector3(1, 0, 0), 200 * eng::Time::DeltaTime());
}
