/*
 * Drives the game frame by frame. Both Step forms and Run end in Frame, which drains the SDL
 * events, works out the time step, moves the controls and then the engine, draws, and swaps. The
 * recorder brackets the controls and the engine, so it gets the same step the engine is fed.
 * Events change state at once through HandleEvent, before the step is measured. Run adds the stop
 * limits and, without vsync, the pacing; a caller of Step has neither.
 */
#include "app/GameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/RunRecorder.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/render/gl/FocusDrawer.h"
#include "platform/render/gl/InterfaceDrawer.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoScreen.h"

namespace app {

GameLoop::GameLoop(eng::Engine& engine, Window& window, eng::gl::Renderer& renderer)
    : engine_(engine), window_(window), renderer_(renderer) {}

float GameLoop::ClampFrameTime(double seconds) {
    // Written as a negated comparison so that NaN, which compares false with everything, also
    // gives the minimum instead of reaching the engine.
    if (!(seconds > kMinFrameTime)) return kMinFrameTime;
    return float(std::min(seconds, double(kMaxFrameTime)));
}

// A measured 0.01667 s with nothing carried is 166.7 ticks and feeds 0.0166 s. A stall of 0.25 s
// is clamped to 0.1 s and feeds 1000 ticks; the other 0.15 s is dropped.
float GameLoop::FrameTime(double measured) {
    const double seconds = measured + carried_;
    const float clamped = ClampFrameTime(seconds);
    const double ticks = std::floor(double(clamped) * 10000.0);
    carried_ = double(clamped) < seconds ? 0 : seconds - ticks / 10000.0;  // a stall is not caught up
    return float(ticks / 10000.0);
}

void GameLoop::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        quit_ = true;
        return;
    }
    // A phone's app switch, a desktop window losing its focus or being minimised: the game
    // holds (and pauses a level) until it is back.
    if (e.type == SDL_APP_WILLENTERBACKGROUND) controls_.SetBackground(engine_, true);
    if (e.type == SDL_APP_DIDENTERFOREGROUND) controls_.SetBackground(engine_, false);
    if (e.type == SDL_WINDOWEVENT) {
        const auto w = e.window.event;
        if (w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED)
            controls_.SetBackground(engine_, true);
        if (w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_RESTORED)
            controls_.SetBackground(engine_, false);
    }
    if (window_.HandleEvent(e)) {
        // The engine and its state stay; only the buffers follow the new size.
        renderer_.OnResize();
        // Pairs SDL's window size with the size frames are drawn at. The two can differ on a
        // high-density display, so the scale must be set again whenever the window handles an
        // event, as Begin does at the start.
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_.Handle(), &ww, &wh);
        input_.SetScale(ww, wh, window_.Width(), window_.Height());
    }
    input_.Handle(e);
}

// The order of calls is the order of layers: focus and key badges lie over the interface,
// extraInterface over those, and a video or advert comes last so that it hides everything.
// Interface drawing belongs between Begin and End.
void GameLoop::DrawFrame(const eng::gl::FrameTarget& target, float time) {
    renderer_.Render(engine_, target, time);
    eng::gl::UiPainter& ui = renderer_.Ui();
    ui.Begin(target.width, target.height);
    engine_.Gui();
    eng::gl::InterfaceDrawer::Draw(engine_, ui);
    eng::gl::FocusDrawer::DrawFocus(engine_, ui, time);
    eng::gl::FocusDrawer::DrawBadges(controls_.Hints(), ui, target.height);
    if (extraInterface) extraInterface(ui, target.width, target.height, time);
    DrawVideo(ui, target.width, target.height);
    DrawAdvert(ui, target.width, target.height);
    ui.End();
}

// A playing video covers everything, letterboxed over black.
void GameLoop::DrawVideo(eng::gl::UiPainter& ui, int width, int height) {
    auto* screen = engine_.TryGet<eng::VideoScreen>();
    const eng::VideoFrame* f = screen ? screen->Frame() : nullptr;
    if (!f || f->width <= 0 || f->height <= 0 || f->pixels.empty()) return;
    // A frame is uploaded once per version, however many times it is drawn. videoVersion_ starts
    // with all bits set, so a first frame with version 0 still counts as new.
    if (f->version != videoVersion_) {
        renderer_.Textures().Upload(kVideoTexture, f->width, f->height, f->pixels.data(), false);
        videoVersion_ = f->version;
    }
    ui.DrawImage({0, 0, float(width), float(height)}, eng::Color::Black());
    // The smaller ratio keeps the whole picture visible: a 1920 x 1080 frame in a 960 x 640 target
    // gets min(0.5, 0.59) = 0.5, so it is drawn 960 x 540 with black bars of 50 pixels above and
    // below.
    const float scale = std::min(float(width) / float(f->width), float(height) / float(f->height));
    const float w = float(f->width) * scale, h = float(f->height) * scale;
    ui.DrawImage({(float(width) - w) / 2, (float(height) - h) / 2, w, h}, eng::Color::White(), kVideoTexture);
}

// The advert stand-in's full-screen video: a dark card, a progress bar and the close hint.
void GameLoop::DrawAdvert(eng::gl::UiPainter& ui, int width, int height) {
    auto* ads = engine_.TryGet<eng::AdMediation>();
    if (!ads || !ads->IsShowing()) return;
    // Sizes are given for a target 640 pixels high and multiplied by u: at a height of 1280, u is
    // 2 and the 44 pixel title becomes 88. Vertical positions are mostly fractions of the height
    // instead.
    const float W = float(width), H = float(height), u = H / 640.f;
    ui.DrawImage({0, 0, W, H}, eng::Color{0.05f, 0.06f, 0.08f, 1});
    ui.DrawText("REWARDED VIDEO", {0, H * 0.30f, W, 60 * u}, eng::Color{0.95f, 0.85f, 0.45f, 1}, int(44 * u),
                eng::TextAnchor::MiddleCenter);
    ui.DrawText("Thanks for supporting Supply Run", {0, H * 0.42f, W, 40 * u}, eng::Color::White(),
                int(24 * u), eng::TextAnchor::MiddleCenter);
    const float barW = W * 0.6f, barX = (W - barW) / 2, barY = H * 0.58f;
    ui.DrawImage({barX, barY, barW, 14 * u}, eng::Color{0.25f, 0.27f, 0.30f, 1});
    ui.DrawImage({barX, barY, barW * ads->ShowProgress(), 14 * u}, eng::Color{0.35f, 0.78f, 0.25f, 1});
    ui.DrawText(ads->Watched() ? "Tap or Enter to close and collect your reward"
                               : "Back (Esc) closes now, with no reward",
                {0, H * 0.66f, W, 36 * u}, eng::Color{0.8f, 0.8f, 0.8f, 1}, int(20 * u),
                eng::TextAnchor::MiddleCenter);
    ui.DrawText("X", {W - 70 * u, 10 * u, 60 * u, 60 * u}, eng::Color::White(), int(34 * u),
                eng::TextAnchor::MiddleCenter);
}

void GameLoop::Begin() {
    if (begun_) return;
    begun_ = true;
    input_.Open();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.Handle(), &ww, &wh);
    input_.SetScale(ww, wh, window_.Width(), window_.Height());
    // Read last, so the time spent opening the input devices does not count towards the first
    // frame.
    last_ = SDL_GetPerformanceCounter();
}

bool GameLoop::Step() {
    return Frame(std::nullopt);
}

bool GameLoop::Step(float dt) {
    return Frame(dt);
}

bool GameLoop::Frame(std::optional<float> dt) {
    Begin();
    const double freq = double(SDL_GetPerformanceFrequency());
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (quit_) return false;
    const Uint64 now = SDL_GetPerformanceCounter();
    // value_or evaluates its argument even when dt is given, so FrameTime still updates carried_
    // then, though the engine gets dt.
    const float step = dt.value_or(FrameTime(double(now - last_) / freq));
    // The next measurement runs from this frame's start to the next one's, so drawing, swap and
    // any pacing sleep are all included.
    last_ = now;
    if (recorder) recorder->BeforeFrame(step, std::nullopt, engine_.InBackground());
    controls_.Step(engine_);
    engine_.Frame(step);
    if (recorder) recorder->AfterFrame();
    // Tested after AfterFrame, so the recorder sees the frame that asked to quit completed; that
    // frame is not drawn.
    if (eng::Application::QuitRequested()) return false;  // the exit dialog's quit button
    DrawFrame({0, window_.Width(), window_.Height()}, float(engine_.Clock().realTime));
    const Uint64 drawn = SDL_GetPerformanceCounter();
    window_.Swap();
    const Uint64 swapped = SDL_GetPerformanceCounter();
    workSeconds_ = double(drawn - now) / freq;
    swapSeconds_ = double(swapped - drawn) / freq;
    return true;
}

int GameLoop::Run(const LoopSettings& s) {
    Begin();
    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 start = SDL_GetPerformanceCounter(), deadline = start;
    long frames = 0;
    while (!quit_) {
        if (!Step()) break;
        ++frames;
        // Both limits are tested after a completed step, so a limit of 0 still runs one frame.
        if (s.frames >= 0 && frames >= s.frames) break;
        if (s.seconds >= 0 && double(SDL_GetPerformanceCounter() - start) / freq >= s.seconds) break;
        if (!window_.VsyncOn() && s.targetFps > 0) {
            // Frames start on a steady beat: sleep most of the way to the next one, then wait
            // out the last millisecond, which a sleep would overshoot.
            const double period = 1.0 / s.targetFps;
            deadline += Uint64(period * freq);
            Uint64 after = SDL_GetPerformanceCounter();
            // A frame late by less than one period keeps the old beat, and the following waits
            // shrink to make it up. Beyond that the beat restarts from now; otherwise a long stall
            // would be followed by a burst of frames with no wait.
            if (after > deadline + Uint64(period * freq)) deadline = after;  // far behind: start afresh
            while (after < deadline) {
                double left = double(deadline - after) / freq;
                // With 10 ms left this sleeps 9 ms and measures again. At 2 ms or less it just
                // yields and loops until the deadline.
                if (left > 0.002)
                    SDL_Delay(Uint32((left - 0.001) * 1000));
                else
                    SDL_Delay(0);
                after = SDL_GetPerformanceCounter();
            }
        }
    }
    input_.Close();
    // Lets a later Begin open the input again and restart the frame clock.
    begun_ = false;
    double seconds = double(SDL_GetPerformanceCounter() - start) / freq;
    char line[96];
    std::snprintf(line, sizeof line, "supplyrun: %ld frames in %.2f s (%.1f ms a frame)", frames, seconds,
                  frames ? seconds * 1000 / double(frames) : 0.0);
    eng::Log::Info(line);
    return 0;
}

}  // namespace app
