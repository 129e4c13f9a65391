#pragma once
// The game's window and its OpenGL context (3.3 core through epoxy; GLES 3.0 where desktop GL
// is not offered, as on Android). With no display, or when asked, it opens through SDL's
// offscreen video driver, which gives a real context on Mesa's llvmpipe.
#include <optional>
#include <string>

struct SDL_Window;
typedef void* SDL_GLContext;
union SDL_Event;

namespace app {

struct WindowOptions {
    std::string title = "Supply Run";
    int width = 960;   // pixels
    int height = 640;  // pixels
    bool offscreen = false;
    bool vsync = true;
    bool resizable = true;
    bool preferGles = false;  // try GLES 3.0 before desktop GL (tests of the Android path)
    bool fullscreen = false;
};

// What the window looked like when the game last closed, kept in the data folder.
struct WindowPlacement {
    int width = 960, height = 640;  // the windowed size, in window units
    bool fullscreen = false;
    static constexpr int kMin = 320, kMax = 8192;
    // Nothing when the file is missing or broken; sizes out of range are clamped.
    static std::optional<WindowPlacement> Load(const std::string& path);
    bool Save(const std::string& path) const;
};

class Window {
  public:
    Window() = default;
    Window(const Window&) = delete;
    ~Window();

    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // Window events: size changes and F11. True when the drawable size changed.
    bool HandleEvent(const SDL_Event& e);
    void ToggleFullscreen();
    void Swap();

    int Width() const { return width_; }  // drawable pixels
    int Height() const { return height_; }
    bool Offscreen() const { return offscreen_; }
    bool VsyncOn() const { return vsync_; }
    bool Fullscreen() const { return fullscreen_; }
    SDL_Window* Handle() const { return window_; }
    // The size to open at next time (the windowed one, also while fullscreen) and the mode.
    WindowPlacement Placement() const;

    // Whether this process would get a display (else the offscreen driver is used).
    static bool DisplayAvailable();

  private:
    void RefreshSize();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int width_ = 0, height_ = 0;
    int windowedW_ = 0, windowedH_ = 0;
    bool offscreen_ = false;
    bool vsync_ = false;
    bool fullscreen_ = false;
    bool videoStarted_ = false;
};

}  // namespace app
