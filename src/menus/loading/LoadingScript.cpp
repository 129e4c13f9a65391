/*
 * Starts a background load of the scene that SceneToLoadNext names, then draws its progress in
 * each GUI pass from the shared load operation.
 */
#include "menus/loading/LoadingScript.h"

#include "core/Describe.h"
#include "core/Utilss.h"
#include "menus/loading/NextSceneCheck.h"
#include "platform/core/Reflection.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/GUI.h"

void LoadingScript::Describe(eng::Schema<LoadingScript>& s) {
    SR_FIELDS(s, LoadingScript, emptyProgressBar, fullProgressBar, x, y, width, height);
    SR_OPERATIONS(s, LoadingScript, SyncLoadLevel);
}
SR_REGISTER_COMPONENT(LoadingScript)

void LoadingScript::Start() {
    x = Utilss::getX(x);
    width = Utilss::getX(width);
    y = Utilss::getY(y);
    height = Utilss::getY(height);
    SyncLoadLevel(SceneToLoadNext());
}

void LoadingScript::SyncLoadLevel(const std::string& levelName) {
    async = eng::Scenes::LoadAsync(levelName);
}

void LoadingScript::OnGUI() {
    if (!async) return;
    const float left = x - width / 2, top = y - height / 2;
    eng::GUI::DrawTexture({left, top, width, height}, emptyProgressBar);
    // The group cuts off what lies outside it: at progress 0.25 and width 480 the left 120 pixels
    // of the full texture show, at their normal scale.
    eng::GUI::BeginGroup({left, top, width * async->progress, height});
    eng::GUI::DrawTexture({0, 0, width, height}, fullProgressBar);
    eng::GUI::EndGroup();
}
