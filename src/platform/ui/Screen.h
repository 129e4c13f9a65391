#pragma once
// The size of the window or device screen in pixels. The front end sets it when the window
// opens or changes; a fresh engine (every test) starts at the 960 x 640 reference size.
#include "platform/core/Engine.h"

namespace eng {

class Screen : public Service {
  public:
    static int Width() { return Get().width_; }
    static int Height() { return Get().height_; }
    static void SetSize(int width, int height);

  private:
    static Screen& Get() { return Engine::Current().Get<Screen>(); }
    int width_ = 960;
    int height_ = 640;
};

}  // namespace eng
