#pragma once
// A loading screen bar that fills in coarse steps once a second; past 0.38 it starts loading
// the stored next scene, holds it back for a while (longer in "LevelSelection") and then lets
// it replace the current scene.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/scene/SceneLoadOperation.h"

namespace eng {
class Image;
}

class runAnimation : public eng::Behaviour {
  public:
    eng::Ref<eng::Image> fillImage;  // drawn by its fill amount
    std::shared_ptr<eng::SceneLoadOperation> async;
    float speed = 5;     // fill added per second of frame time
    bool goGoGo = true;  // true until the load has started

    static void Describe(eng::Schema<runAnimation>& s);
    void Start() override;
    void fillIt();
    void switchLevel();
    eng::Routine myFunc();
};
