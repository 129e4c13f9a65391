#pragma once
// Plays a replay file back and checks every frame against what was recorded. The frames are
// fed where the devices would feed them (the input state, the autopilot's pedals, the frame
// time), into a fresh engine that starts from the recorded store, settings, seed and clock.
#include <functional>
#include <iosfwd>
#include <string>

namespace eng {
class Engine;
}

namespace app {

struct ReplayOutcome {
    enum class Result { Identical, Differs, Refused };
    Result result = Result::Refused;
    std::string message;  // what a person reads: the first difference, or why it was refused
    long frames = 0;      // frames replayed
};

// afterFrame, when given, runs after each frame with the frame's recorded time step (a window
// draws and keeps the pace there); false from it stops the replay.
ReplayOutcome PlayReplay(const std::string& file,
                         const std::function<bool(eng::Engine&, float dt)>& afterFrame = {});
// --replay FILE: 0 when identical to the end, 1 naming the first difference, 2 when refused.
int RunReplay(const std::string& file, bool window, std::ostream& out);

}  // namespace app
