#pragma once
// A loading screen: loads the next scene in the background at once and draws a two-texture
// progress bar that follows the real load, straight on the screen.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/scene/SceneLoadOperation.h"

class LoadingScript : public eng::Behaviour {
  public:
    std::string emptyProgressBar;  // texture drawn whole behind the bar
    std::string fullProgressBar;   // texture revealed from the left with the progress
    float x = 480, y = 560;        // centre, in the 960 x 640 reference layout (screen pixels after Start)
    float width = 480, height = 40;
    std::shared_ptr<eng::SceneLoadOperation> async;

    static void Describe(eng::Schema<LoadingScript>& s);
    void Start() override;
    void OnGUI() override;
    void SyncLoadLevel(const std::string& levelName);
};
