/*
 * Sends the player to another scene by way of a loading screen.
 */
#include "menus/LoadingLink.h"

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Scenes.h"

void LoadingLink::Describe(eng::Schema<LoadingLink>& s) {
    SR_FIELDS(s, LoadingLink, scene, loadingScene);
    SR_OPERATIONS(s, LoadingLink, Go);
}
SR_REGISTER_COMPONENT(LoadingLink)

void LoadingLink::Go() {
    eng::Time::SetTimeScale(1);
    // Stored before the load, since the loading screen takes its target from this key.
    PrefKeys::NextScene.Set(scene);
    eng::Scenes::Load(loadingScene);
}
