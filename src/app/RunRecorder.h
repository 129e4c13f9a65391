#pragma once
// Records each run of the gameplay scene as a replay: from the moment the scene switches in
// (the store, the settings, the clock and a fresh random seed are taken then) to the moment it
// switches out. Sits between the input and the frame: the loop calls BeforeFrame once the
// frame's input is fed and AfterFrame once the frame has run.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "level/GhostRun.h"
#include "platform/core/Event.h"

namespace eng {
class Engine;
}

namespace app {

class RunRecorder {
  public:
    // controls: the loop presses buttons from keys (Controls), which a replay must do too.
    RunRecorder(eng::Engine& engine, bool controls);
    ~RunRecorder();
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    void BeforeFrame(float dt, const std::optional<eng::DriverInput>& drive = std::nullopt,
                     bool background = false);
    void AfterFrame();

    bool Recording() const { return recording_; }
    const ReplayHeader& Header() const { return header_; }
    std::int64_t Frames() const { return writer_.Frames(); }
    const std::vector<std::uint8_t>& Body() const { return writer_.Body(); }
    // The run so far as a replay file.
    std::vector<std::uint8_t> Encode() const;
    // A run ended (its scene switched out, or Finish): its file, its header.
    std::function<void(const RunRecorder&)> onRunEnd;
    // Ends the run being recorded (program end), calling onRunEnd.
    void Finish();

    // The driven vehicle's path on the level's clock, and the time the level took when it was
    // completed (else below 0): the run as a ghost.
    const GhostRun& Ghost() const { return ghost_; }
    bool Completed() const { return ghost_.seconds > 0; }

    static constexpr const char* kGameplayScene = "GamePlay";

  private:
    void Begin(const std::string& scene);

    eng::Engine& engine_;
    bool controls_;
    int token_ = 0;
    bool recording_ = false;
    bool pending_ = false;  // BeforeFrame was called for a frame not yet added
    ReplayHeader header_;
    ReplayWriter writer_;
    FrameInput frame_;
    RunState last_;
    GhostRun ghost_;
    float playTime_ = 0, nextSample_ = 0;
    void Follow();
};

}  // namespace app
