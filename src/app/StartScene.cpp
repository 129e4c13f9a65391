/*
 * Chooses the name to load and hands LoadSceneNow's result straight back, leaving the caller to
 * decide what failure means.
 */
#include "app/StartScene.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace app {

bool StartScene::Load(eng::Engine& engine, const std::string& name) {
    auto& scenes = engine.Get<eng::SceneManager>();
    return scenes.LoadSceneNow(name.empty() ? scenes.Build().NameAt(0) : name);
}

}  // namespace app
