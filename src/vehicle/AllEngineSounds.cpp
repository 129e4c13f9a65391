/*
 * Ties DisableAllSounds to the level's Failed event while the component is enabled. OnEnable keeps
 * the token that OnDisable hands back.
 */
#include "vehicle/AllEngineSounds.h"
#include "platform/core/Reflection.h"

#include "core/Describe.h"
#include "core/ShowHide.h"
#include "level/LevelEvents.h"

void AllEngineSounds::Describe(eng::Schema<AllEngineSounds>& s) {
    SR_FIELDS(s, AllEngineSounds, engineSounds);
    SR_OPERATIONS(s, AllEngineSounds, DisableAllSounds);
}
SR_REGISTER_COMPONENT(AllEngineSounds)

void AllEngineSounds::OnEnable() {
    failedToken_ = LevelEvents::Current().Failed.Subscribe([this] { DisableAllSounds(); });
}

void AllEngineSounds::OnDisable() {
    // The handler captures this, so it must not stay subscribed once the component is gone.
    LevelEvents::Current().Failed.Unsubscribe(failedToken_);
}

void AllEngineSounds::DisableAllSounds() {
    HideAll(engineSounds);
}
