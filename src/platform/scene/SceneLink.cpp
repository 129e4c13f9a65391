/*
 * Loads a scene by name; Load passes the component's own field on to LoadScene.
 */
#include "platform/scene/SceneLink.h"
#include "platform/core/Reflection.h"

#include "platform/core/Time.h"
#include "platform/scene/Scenes.h"

namespace eng {

void SceneLink::Describe(Schema<SceneLink>& s) {
    SR_FIELDS(s, SceneLink, scene);
    SR_OPERATIONS(s, SceneLink, Load, LoadScene);
}
SR_REGISTER_COMPONENT(SceneLink)

void SceneLink::Load() {
    LoadScene(scene);
}

void SceneLink::LoadScene(std::string name) {
    // The time scale is static state, so a pause would otherwise carry over.
    Time::SetTimeScale(1);
    Scenes::Load(name);
}

}  // namespace eng
