/*
 * Turns the stored scene name into one that can be loaded from the active scene, by comparing its
 * position in the build list with the active scene's own.
 */
#include "menus/NextSceneCheck.h"

#include "core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

std::string SceneToLoadNext() {
    const std::string stored = PrefKeys::NextScene.Get();
    const auto& scenes = eng::Engine::Current().Get<eng::SceneManager>();
    const int index = scenes.Build().IndexOf(stored);
    const int self = scenes.ActiveSceneIndex();
    if (!stored.empty() && index >= 0 && index != self) return stored;
    eng::Log::Warning("NextScene '" + stored + "' is not a scene to load from here; loading MainMenu");
    return "MainMenu";
}
