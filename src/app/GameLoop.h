#pragma once
#include <cstdint>
// The main loop: SDL events in, one engine frame with the measured frame time (clamped, so a
// stall does not fast-forward the game), the 3D frame, the interface, swap. Vsync paces it;
// without vsync (offscreen) it sleeps to about 60 frames a second.
#include <functional>
#include <optional>

#include "app/Controls.h"
#include "app/SdlInput.h"
#include "app/Window.h"
#include "platform/render/gl/Renderer.h"

namespace eng {
class Engine;
}

namespace app {

class RunRecorder;

struct LoopSettings {
    double seconds = -1;    // stop after this much real time; < 0: until the window closes
    long frames = -1;       // stop after this many frames; < 0: no limit
    double targetFps = 60;  // pacing when there is no vsync; 0: as fast as possible
};

class GameLoop {
  public:
    GameLoop(eng::Engine& engine, Window& window, eng::gl::Renderer& renderer);

    int Run(const LoopSettings& settings);
    // Opens the input devices; Run does it itself. For a caller that steps frames one by one.
    void Begin();
    // One frame: events, the controls, the engine, drawing, swap (no pacing). False once the
    // game asked to quit or the window closed.
    bool Step();
    // The same frame with the engine advanced by dt seconds instead of the time measured since
    // the last one: a test's exact clock.
    bool Step(float dt);
    // Where the last frame's time went, seconds: everything before the swap, and the swap.
    double LastWorkSeconds() const { return workSeconds_; }
    double LastSwapSeconds() const { return swapSeconds_; }
    Controls& Keys() { return controls_; }
    // Draws the engine's current state into a target: 3D, then the interface (canvases, then
    // what OnGUI recorded, then extraInterface).
    void DrawFrame(const eng::gl::FrameTarget& target, float time);
    // Handles one SDL event (input, resize, F11, quit).
    void HandleEvent(const union SDL_Event& e);
    bool QuitRequested() const { return quit_; }

    // The smallest and largest frame time the engine is fed, seconds.
    static constexpr float kMinFrameTime = 0.f;
    static constexpr float kMaxFrameTime = 0.1f;
    static float ClampFrameTime(double seconds);
    // The frame time fed: clamped, in whole 100 us ticks (what is left over goes to the next
    // frame), so that a replay stores it in a byte or two.
    float FrameTime(double measuredSeconds);

    // Records each level run (none: nothing is recorded). Set before Run.
    RunRecorder* recorder = nullptr;

    // Extra interface drawing after the scene's own (the code-built fixture's HUD).
    std::function<void(eng::gl::UiPainter&, int width, int height, float time)> extraInterface;

  private:
    eng::Engine& engine_;
    Window& window_;
    eng::gl::Renderer& renderer_;
    SdlInput input_;
    Controls controls_;
    std::uint64_t last_ = 0;
    double carried_ = 0;  // measured time not yet fed, under a tick
    double workSeconds_ = 0, swapSeconds_ = 0;
    bool begun_ = false;
    bool Frame(std::optional<float> dt);
    void DrawVideo(eng::gl::UiPainter& ui, int width, int height);
    void DrawAdvert(eng::gl::UiPainter& ui, int width, int height);
    static constexpr const char* kVideoTexture = "__video_frame";
    std::uint64_t videoVersion_ = ~std::uint64_t(0);
    bool quit_ = false;
};

}  // namespace app
