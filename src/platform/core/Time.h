#pragma once
// Game time. Scaled time stands still at time scale 0; pause in this game is 0.01, which runs
// everything (clock, physics, waits) at one hundredth of its speed.
#include <cstdint>

namespace eng {

struct TimeState {
    double gameTime = 0;   // scaled seconds since start
    double realTime = 0;   // unscaled seconds since start (the injected clock)
    double fixedTime = 0;  // scaled seconds of fixed steps done
    float deltaTime = 0;   // scaled, this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    std::int64_t frameCount = 0;
    double accumulator = 0;
    bool inFixedStep = false;
    double levelLoadTime = 0;
};

// Static view of the current engine's clock.
class Time {
  public:
    static float DeltaTime();  // the fixed step inside FixedUpdate
    static float UnscaledDeltaTime();
    static float GameTime();
    static double GameTimeExact();
    static float RealtimeSinceStartup();
    static float TimeSinceLevelLoad();
    static float TimeScale();
    static void SetTimeScale(float s);  // clamped to 0..100
    static float FixedDeltaTime();
    static std::int64_t FrameCount();
};

}  // namespace eng
