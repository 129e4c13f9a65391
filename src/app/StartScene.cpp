#include "app/StartScene.h"

#include "app/FixtureScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace app {

bool StartScene::IsFixture(const std::string& name) {
    return name == "fixture" || name.rfind("fixture-", 0) == 0;
}

bool StartScene::Load(eng::Engine& engine, const std::string& name) {
    if (IsFixture(name)) {
        bool ok = false;
        FixtureLook look = FixtureScene::LookFromName(name == "fixture" ? "day" : name.substr(8), ok);
        if (!ok) {
            eng::Log::Error("unknown scene '" + name + "' (fixture, fixture-night, fixture-rain)");
            return false;
        }
        FixtureScene::Build(engine, {look});
        return true;
    }
    auto& scenes = engine.Get<eng::SceneManager>();
    return scenes.LoadSceneNow(name.empty() ? scenes.Build().NameAt(0) : name);
}

}  // namespace app
