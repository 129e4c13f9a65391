#pragma once
// The replay file: a header (build, content hash, level, vehicle, the store and the settings
// the run started from, the random seed, the starting clock) and one record per frame (its
// time step, its input, a 16-bit hash of the state after it, the full state every
// kFullStateEvery frames and at the last), compressed. Input is written only where it changed
// from the frame before; nothing is rounded. Reading checks everything and refuses a damaged
// or hostile file with a message, never by crashing or by allocating without bound.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/RunState.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/DriverInput.h"

namespace app {

// What a frame was fed.
struct FrameInput {
    float dt = 0;                           // the frame's unscaled time step, seconds
    eng::Input::State input;                // keys, pad, pointers, tilt, as the game read them
    std::optional<eng::DriverInput> drive;  // the autopilot's pedals and steering this frame
    int screenWidth = 960, screenHeight = 640;
    bool background = false;  // the window was in the background
};

struct ReplayHeader {
    std::string build;               // BuildId() of the recording game
    std::uint64_t contentHash = 0;   // ContentHash() of its scenes, prefabs and animations
    std::string scene = "GamePlay";  // the scene the run starts by loading
    int level = 0, vehicle = 0;      // "CurrentLevel", "Selected Bus" at the start
    std::uint64_t seed = 0;          // the engine's random numbers, seeded at the start
    bool controls = false;           // keys and buttons pressed the screen's buttons (the window)
    int restartOf = 0;               // the level whose Restart loads the scene (LevelRestart), or 0
    // The engine's clock just before the scene loaded.
    double gameTime = 0, realTime = 0, fixedTime = 0, accumulator = 0;
    std::int64_t frameCount = 0;
    float timeScale = 1, fixedDeltaTime = 0.02f;
    // Process-wide values play reads.
    int vehicleNo = 0, sceneChange = 0;
    bool isWatchVedioLevel = false, isSoundOn = true, isMusicOn = true, internet = false;
    int graphicsMemory = 0;
    using StoredValue = std::variant<int, float, std::string>;
    std::vector<std::pair<std::string, StoredValue>> store;  // every stored key, sorted
    // The end, known once the run is over.
    std::int64_t frames = 0;
    RunState last;
};

struct Replay {
    ReplayHeader header;
    std::vector<std::uint8_t> body;  // the frame records, uncompressed (ReplayReader walks it)
};

// The game's version and the replay format: a replay from another is refused.
std::string BuildId();
// A digest of the files that decide play (scenes, prefabs, animations) under the assets folder.
std::uint64_t ContentHash(const std::string& assetsDir);

// Appends frame records; allocates only when the reserved memory runs out.
class ReplayWriter {
  public:
    static constexpr int kFullStateEvery = 60;
    ReplayWriter();
    void Add(const FrameInput& frame, const RunState& after);
    std::int64_t Frames() const { return frames_; }
    const std::vector<std::uint8_t>& Body() const { return body_; }
    void Clear();

  private:
    std::vector<std::uint8_t> body_;
    FrameInput prev_;
    std::uint32_t prevTicks_ = 0;
    std::int64_t frames_ = 0;
};

// Walks the frame records of a decoded replay.
class ReplayReader {
  public:
    explicit ReplayReader(const std::vector<std::uint8_t>& body) : body_(body) {}
    // The next frame; false at the end or on a damaged record (Error() says which).
    bool Next(FrameInput& frame, std::uint16_t& hash, std::optional<RunState>& full);
    const std::string& Error() const { return error_; }
    std::int64_t Frame() const { return frame_; }

  private:
    const std::vector<std::uint8_t>& body_;
    size_t at_ = 0;
    FrameInput prev_;
    std::uint32_t prevTicks_ = 0;
    std::int64_t frame_ = 0;
    std::string error_;
};

// The whole file, compressed, with a checksum at its end.
std::vector<std::uint8_t> EncodeReplay(const ReplayHeader& header, const std::vector<std::uint8_t>& body);
// Nothing and a message when the bytes are not a whole, undamaged replay of this format.
std::optional<Replay> DecodeReplay(const std::uint8_t* data, size_t size, std::string& error);
// Writes through a temporary file and a rename, so a crash leaves the old file or the new one.
bool SaveReplayFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::optional<Replay> LoadReplayFile(const std::string& path, std::string& error);

}  // namespace app
