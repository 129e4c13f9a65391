/*
 * Turns a displayed car steadily, scaling by frame time whatever the frame rate.
 */
#include "ui_animation/RotateCar.h"

#include "platform/core/Reflection.h"

void RotateCar::Describe(eng::Schema<RotateCar>&) {}
SR_REGISTER_COMPONENT(RotateCar)

void RotateCar::Update() {
    transform().Rotate({0, 25 * eng::Time::DeltaTime(), 0}, eng::Space::Self);
}
