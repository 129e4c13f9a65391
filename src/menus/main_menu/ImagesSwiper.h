#pragma once
// A slideshow: one slide at a time, changed at random moments (real time).
#include <vector>

#include "platform/core/Engine.h"

class ImagesSwiper : public eng::Behaviour {
  public:
    std::vector<eng::Ref<eng::GameObject>> Images;  // the slides

    static void Describe(eng::Schema<ImagesSwiper>& s);
    void Start() override;
    eng::Routine Swipe();
};
