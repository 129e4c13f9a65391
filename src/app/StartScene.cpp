/*
 * Loads the starting scene through the engine's scene manager, and checks a requested name against
 * the build list read straight from the assets folder, without needing an engine.
 */
#include "app/StartScene.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/SceneCatalog.h"
#include "platform/scene/SceneManager.h"

namespace app {

bool StartScene::Load(eng::Engine& engine, const std::string& name) {
    auto& scenes = engine.Get<eng::SceneManager>();
    return scenes.LoadSceneNow(name.empty() ? scenes.Build().NameAt(0) : name);
}

bool StartScene::Known(const std::string& name, const std::string& assetsDir, std::string& error) {
    std::vector<std::string> errors;
    const auto build = eng::BuildList::Load(eng::SceneCatalog(assetsDir), errors);
    if (!build || build->IndexOf(name) >= 0) return true;
    error = "--scene " + name + " is not a scene of the game; the scenes are";
    // Comparing addresses picks out the first element, which gets a space instead of a comma:
    // scenes A and B end the message as "are A, B".
    for (const auto& s : build->Scenes()) error += (&s == &build->Scenes().front() ? " " : ", ") + s.name;
    return false;
}

}  // namespace app
