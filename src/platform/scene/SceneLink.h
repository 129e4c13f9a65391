#pragma once
// Loads a scene of the build list when told to: for buttons of simple screens that only lead
// somewhere ("LoadScene" with the scene's name as the argument).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class SceneLink : public Behaviour {
  public:
    std::string scene;  // loaded by "Load"; a name of the build list

    static void Describe(Schema<SceneLink>& s);
    void Load();
    void LoadScene(std::string name);
};

}  // namespace eng
