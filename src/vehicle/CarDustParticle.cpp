/*
 * Compares the stored CarSpeed with 5 every frame and switches both effects together; at exactly 5
 * they are hidden.
 */
#include "vehicle/CarDustParticle.h"

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "core/ShowHide.h"
#include "platform/core/Reflection.h"

void CarDustParticle::Describe(eng::Schema<CarDustParticle>& s) {
    SR_FIELDS(s, CarDustParticle, p1, p2);
}
SR_REGISTER_COMPONENT(CarDustParticle)

void CarDustParticle::Update() {
    const bool fast = PrefKeys::CarSpeed.Get() > 5;
    Show(p1, fast);
    Show(p2, fast);
}
