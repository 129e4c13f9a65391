/*
 * Owns the SDL window, its GL context and the video subsystem as one unit: Open builds them in
 * that dependency order and Close takes them down in reverse. Open also calls Close first and when
 * no context can be made, so a failed call leaves nothing half open. RefreshSize is the one place
 * that updates the drawable size, after opening, resizing and switching mode. The windowed size is
 * tracked separately, so that Placement can report it during fullscreen.
 */
#include "app/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace app {

Window::~Window() {
    Close();
}

// Looks only at environment variables and does not try to connect. SDL_VIDEODRIVER=offscreen wins
// even when DISPLAY is set.
bool Window::DisplayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::string(driver) == "offscreen") return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

bool Window::Open(const WindowOptions& o, std::string& error) {
    Close();
#ifndef __ANDROID__
    offscreen_ = o.offscreen || !DisplayAvailable();
    // Must come before SDL_InitSubSystem, which picks the driver. The variable stays set for the
    // whole process, so after one offscreen Open, DisplayAvailable returns false and later windows
    // are offscreen too.
    if (offscreen_) setenv("SDL_VIDEODRIVER", "offscreen", 1);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // From here on Close has to quit the subsystem; after a failed start above it must not.
    videoStarted_ = true;
    Uint32 flags =
        SDL_WINDOW_OPENGL | (o.resizable ? Uint32(SDL_WINDOW_RESIZABLE) : 0u) | SDL_WINDOW_ALLOW_HIGHDPI;
    if (offscreen_) flags |= SDL_WINDOW_HIDDEN;

    // Desktop GL 3.3 core first; GLES 3.0 when that is not on offer.
    struct Attempt {
        int profile, major, minor;
    };
#ifdef __ANDROID__
    const Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
#else
    Attempt attempts[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    if (o.preferGles) std::swap(attempts[0], attempts[1]);
#endif
    std::string lastError;
    // The window is made anew for each attempt, because SDL applies the GL attributes when it
    // creates the window.
    for (const Attempt& a : attempts) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                   o.height, flags);
        if (!window_) {
            lastError = SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        lastError = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        error = "no OpenGL 3.3 or GLES 3.0 context: " + lastError;
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // True only when vsync was asked for, the window is on screen and the driver accepted the
    // interval.
    vsync_ = o.vsync && !offscreen_ && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    // Recorded before the switch to fullscreen, so that Placement still has a windowed size to
    // return.
    windowedW_ = o.width;
    windowedH_ = o.height;
    if (o.fullscreen) ToggleFullscreen();
    RefreshSize();
    return true;
}

// The context goes before its window, and both before the subsystem. The members are cleared, so a
// repeated call does nothing.
void Window::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

void Window::RefreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // Falls back to window units when no drawable size is reported.
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    width_ = w;
    height_ = h;
    // Game code reads the screen through the device layer (Utilss scales against it).
    eng::Device::SetScreenSize(w, h);
}

bool Window::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
        // One resize can raise both event kinds; comparing old and new sizes makes the second
        // return false when nothing changed further.
        int w = width_, h = height_;
        RefreshSize();
        if (!fullscreen_) SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        return w != width_ || h != height_;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        ToggleFullscreen();
        // ToggleFullscreen leaves width_ and height_ alone, so these are still the sizes from
        // before the switch.
        int w = width_, h = height_;
        RefreshSize();
        return w != width_ || h != height_;
    }
    return false;
}

void Window::ToggleFullscreen() {
    if (!window_ || offscreen_) return;
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        eng::Log::Warning(std::string("fullscreen: ") + SDL_GetError());
        // SDL refused the switch, so the flag goes back to match the real state.
        fullscreen_ = !fullscreen_;
    }
}

// Before the first Open the windowed size is 0, and the defaults of 960x640 are returned.
WindowPlacement Window::Placement() const {
    WindowPlacement p;
    p.width = windowedW_ > 0 ? windowedW_ : p.width;
    p.height = windowedH_ > 0 ? windowedH_ : p.height;
    p.fullscreen = fullscreen_;
    return p;
}

std::optional<WindowPlacement> WindowPlacement::Load(const std::string& path) {
    std::ifstream in(path);
    WindowPlacement p;
    int fullscreen = 0;
    // All three numbers must be readable. "100 9000 1" loads as 320x8192 fullscreen after
    // clamping; a third number other than 1 means windowed.
    if (!(in >> p.width >> p.height >> fullscreen)) return std::nullopt;
    p.width = std::clamp(p.width, kMin, kMax);
    p.height = std::clamp(p.height, kMin, kMax);
    p.fullscreen = fullscreen == 1;
    return p;
}

bool WindowPlacement::Save(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    // Same order as Load reads, for example "1280 720 0".
    out << width << ' ' << height << ' ' << (fullscreen ? 1 : 0) << '\n';
    return bool(out);
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace app
