#pragma once
// Shorthands for game code: the scene manager of the current engine.
//
//   eng::Scenes::Load("MainMenu");
//   async = eng::Scenes::LoadAsync(store.GetString("NextScene"));
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/SceneLoadOperation.h"

namespace eng {

class Scenes {
  public:
    static void Load(std::string_view name);
    static void Load(int buildIndex);
    static std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name);
    static std::shared_ptr<SceneLoadOperation> LoadAsync(int buildIndex);
    static void Restart();
    static const std::string& ActiveName();
    static int ActiveIndex();
};

}  // namespace eng
