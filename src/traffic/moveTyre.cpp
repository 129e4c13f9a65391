#include "traffic/moveTyre.h"

#include "core/Describe.h"
#include "platform/core/Reflection.h"

void moveTyre::Describe(eng::Schema<moveTyre>& s) {
    SR_FIELDS(s, moveTyre, tyres);
}
SR_REGISTER_COMPONENT(moveTyre)

void moveTyre::Update() {
    if (tyres) return;
    const eng::Vector3 a = transform().EulerAngles();
    transform().SetEulerAngles({a.x, a.y, a.z + 250 * eng::Time::DeltaTime()});
}
