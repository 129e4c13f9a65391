#include "menus/loading/NextSceneCheck.h"

#include <array>

#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace {

constexpr const char* kMainMenu = "MainMenu";
// Never the splash (it would play the brand video again and come back here), a loading screen
// or the empty scene, which has no way out.
constexpr std::array<const char*, 4> kDestinations{"MainMenu", "GamePlay", "LevelSelection", "Intro"};

// The request of this run; gone with the engine, so a new start of the program has none.
class NextSceneRequest : public eng::Service {
  public:
    bool pending = false;
};

// The scenes a loading screen may lead to (build-list names, aliases resolved).
bool IsLoadingDestination(std::string_view scene) {
    const auto& build = eng::Engine::Current().Get<eng::SceneManager>().Build();
    const int index = build.IndexOf(scene);
    if (index < 0) return false;
    const std::string& name = build.NameAt(index);
    for (const char* d : kDestinations)
        if (name == d) return true;
    return false;
}

}  // namespace

void SendThroughLoadingScreen(std::string_view scene) {
    PrefKeys::NextScene.Set(scene);
    eng::Engine::Current().Get<NextSceneRequest>().pending = true;
}

std::string SceneToLoadNext() {
    NextSceneRequest& request = eng::Engine::Current().Get<NextSceneRequest>();
    const bool sent = request.pending;
    request.pending = false;
    const std::string stored = PrefKeys::NextScene.Get();
    if (!sent) {
        if (!stored.empty() && stored != kMainMenu)
            eng::Log::Info("NextScene '" + stored + "' was not asked for in this run; loading MainMenu");
        return kMainMenu;
    }
    if (IsLoadingDestination(stored)) return stored;
    eng::Log::Warning("NextScene '" + stored +
                      "' is not a scene a loading screen leads to; loading MainMenu");
    return kMainMenu;
}
