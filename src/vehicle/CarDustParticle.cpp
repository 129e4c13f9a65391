#include "vehicle/CarDustParticle.h"

#include "platform/core/Reflection.h"
#include "platform/store/Prefs.h"

void CarDustParticle::Describe(eng::Schema<CarDustParticle>& s) {
    s.Field("p1", &CarDustParticle::p1).Field("p2", &CarDustParticle::p2);
}
SR_REGISTER_COMPONENT(CarDustParticle)

void CarDustParticle::Update() {
    const bool fast = eng::Prefs::GetFloat("CarSpeed", 0) > 5;
    if (p1) p1->SetActive(fast);
    if (p2) p2->SetActive(fast);
}
