#include "traffic/moveTyre.h"

#include "core/Describe.h"
#include "platform/core/Reflection.h"

void moveTyre::Describe(eng::Schema<moveTyre>& s) {
    SR_FIELDS(s, moveTyre, tyres);
}
SR_REGISTER_COMPONENT(moveTyre)

void moveTyre::Update() {
    if (tyres) return;
    // Adding to the z angle is a turn about the wheel's own z axis: no round trip through angles.
    transform().Rotate(eng::math::kForward, 250 * eng::Time::DeltaTime());
}
