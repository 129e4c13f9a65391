/*
 * Leads to a scene by way of a loading screen. The earlier stored name waits in a static, which
 * outlives the scene changes between Go and the restoring Start.
 */
#include "menus/loading/LoadingLink.h"

#include "core/Describe.h"
#include "core/PrefKeys.h"
#include "menus/loading/NextSceneCheck.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Scenes.h"

std::optional<std::string> LoadingLink::before_;

void LoadingLink::Describe(eng::Schema<LoadingLink>& s) {
    SR_FIELDS(s, LoadingLink, scene, loadingScene, restoreOnStart);
    SR_OPERATIONS(s, LoadingLink, Go);
}
SR_REGISTER_COMPONENT(LoadingLink)

void LoadingLink::Start() {
    if (!restoreOnStart || !before_) return;
    PrefKeys::NextScene.Set(*before_);
    before_.reset();
}

void LoadingLink::Go() {
    eng::Time::SetTimeScale(1);
    // Read first, because the next call overwrites the key.
    before_ = PrefKeys::NextScene.Get();
    SendThroughLoadingScreen(scene);
    eng::Scenes::Load(loadingScene);
}
