#pragma once
// A flip-book: shows the pictures of an image one after another, about one per frame, in real
// time, so it goes on in a paused game.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace eng {
class Image;
}

class SpriteAnimationManager : public eng::Behaviour {
  public:
    std::vector<std::string> sprites;  // the frames, in order
    eng::Ref<eng::Image> targetImage;  // the object's own image, taken when shown

    static void Describe(eng::Schema<SpriteAnimationManager>& s);
    void OnEnable() override;
    void OnDisable() override;

  private:
    eng::Routine Flip();
};
