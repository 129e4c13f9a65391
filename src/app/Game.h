#pragma once
// Runs the game in a window (or offscreen): opens the window and renderer, builds the scene,
// runs the loop. main() hands over here after parsing options.
#include "app/Options.h"

namespace app {

class Game {
  public:
    static int Run(const Options& options);
};

}  // namespace app
