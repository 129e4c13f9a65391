#pragma once
// `supplyrun --headless --autoplay --level N`: the autopilot plays level N of the gameplay
// scene with no window. 0 when the level completes, 1 when it fails (the cause is printed),
// 2 when it cannot be played.
#include <iosfwd>

namespace app {

struct Options;

int RunAutoplay(const Options& options, std::ostream& out);

}  // namespace app
