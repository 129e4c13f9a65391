/*
 * Each Update adds one turn about the object's own y axis: speed 2 gives 90 degrees.
 */
#include "ui_animation/rotateIt.h"

#include "core/Describe.h"
#include "platform/core/Reflection.h"

void rotateIt::Describe(eng::Schema<rotateIt>& s) {
    SR_FIELDS(s, rotateIt, speed);
}
SR_REGISTER_COMPONENT(rotateIt)

void rotateIt::Update() {
    transform().Rotate({0, speed * 45, 0}, eng::Space::Self);
}
