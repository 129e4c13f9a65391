#pragma once
// What a replay compares after every frame: the driven vehicle's pose and velocity, the clocks,
// the level's outcome and the store's writes. Exact bits, so a replay either matches or names
// the first value that does not.
#include <cstdint>
#include <string>

namespace eng {
class Engine;
}

namespace app {

struct RunState {
    float position[3] = {};         // the driven vehicle, world metres (zero without a level)
    float rotation[4] = {};         // its world rotation, quaternion w x y z
    float velocity[3] = {};         // m/s
    float angularVelocity[3] = {};  // rad/s
    double gameTime = 0, realTime = 0;
    std::int64_t frameCount = 0;
    float timeScale = 0;
    float levelClock = 0;      // the level's seconds left
    std::int32_t outcome = 0;  // 0 running, 1 completed, 2 failed, -1 no level
    std::int32_t scene = -1;   // the running scene's build index
    std::uint64_t storeDigest = 0;

    static constexpr int kValues = 21;  // the values above, in order, for naming and coding
    // Every value as its exact bits widened to 64, and its name ("vehicle position y").
    std::uint64_t Bits(int i) const;
    void SetBits(int i, std::uint64_t bits);
    static const char* Name(int i);
    static int Bytes(int i);        // 4 or 8: how wide the value is
    std::string Text(int i) const;  // the value as a person reads it

    std::uint64_t Hash() const;
    std::uint16_t ShortHash() const;
    // "vehicle position y: recorded 3.25, replayed 3.5", or empty when every value matches.
    std::string FirstDifference(const RunState& recorded) const;

    // After a frame: the level being played (its controller's vehicle) and the engine's clock.
    static RunState Sample(const eng::Engine& engine);
};

}  // namespace app
