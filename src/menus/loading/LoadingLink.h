#pragma once
// A button's way to a scene through a loading screen: stores the scene as "NextScene" and
// loads the loading screen, which loads it in turn (menus/loading/NextSceneCheck.h). A link with
// restoreOnStart in the scene reached puts the earlier "NextScene" back, so the detour leaves the
// stored key as it found it.
#include <optional>
#include <string>

#include "platform/core/Engine.h"

class LoadingLink : public eng::Behaviour {
  public:
    std::string scene;                     // where the player ends up
    std::string loadingScene = "Loading";  // the loading screen on the way
    bool restoreOnStart = false;           // put back what "NextScene" held before the last Go

    static void Describe(eng::Schema<LoadingLink>& s);
    void Start() override;
    void Go();

  private:
    static std::optional<std::string> before_;
};
