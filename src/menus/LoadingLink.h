#pragma once
// A button's way to a scene through a loading screen: stores the scene as "NextScene" and
// loads the loading screen, which loads it in turn.
#include <string>

#include "platform/core/Engine.h"

class LoadingLink : public eng::Behaviour {
  public:
    std::string scene;                     // where the player ends up
    std::string loadingScene = "Loading";  // the loading screen on the way

    static void Describe(eng::Schema<LoadingLink>& s);
    void Go();
};
