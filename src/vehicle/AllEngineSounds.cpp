#include "vehicle/AllEngineSounds.h"
#include "platform/core/Reflection.h"

void AllEngineSounds::Describe(eng::Schema<AllEngineSounds>& s) {
    s.Field("engineSounds", &AllEngineSounds::engineSounds)
        .Operation("DisableAllSounds", &AllEngineSounds::DisableAllSounds);
}
SR_REGISTER_COMPONENT(AllEngineSounds)

void AllEngineSounds::DisableAllSounds() {
    for (auto& g : engineSounds)
        if (g) g->SetActive(false);
}
