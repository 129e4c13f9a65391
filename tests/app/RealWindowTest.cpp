// The game in a real X window (a virtual display started here): the mission dialog and the
// engine start by key presses through SDL's event queue, and a picture of the window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameLoop.h"
#include "app/Window.h"
#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Image.h"
#include "platform/render/gl/Renderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"
#include "platform/ui/Navigation.h"
#include "support/GameServices.h"
#include "support/Xvfb.h"

namespace {

void PushKey(SDL_Window* w, SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(w);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

// The engine runs on an exact clock, whatever the pace of the frames on this machine.
constexpr float kStep = 1.f / 30.f;

bool Up(const eng::Ref<eng::GameObject>& g) {
    return g && g->ActiveInHierarchy();
}

// Writes a picture of the window: into SR_TEST_IMAGES when set (to look at), else into a
// temporary folder, removed again.
void WritePicture(const eng::RgbaImage& image, const std::string& name) {
    namespace fs = std::filesystem;
    const char* keep = std::getenv("SR_TEST_IMAGES");
    const fs::path dir =
        keep ? fs::path(keep) : fs::temp_directory_path() / ("sr-window-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string error;
    EXPECT_TRUE(eng::RgbaImage::WritePng((dir / name).string(), image, error)) << error;
    if (!keep) fs::remove_all(dir);
}

}  // namespace

TEST(RealWindowTest, TheMissionAndTheEngineStartByKeysInAnXWindow) {
    test_support::Xvfb display;
    if (!display.Ok()) GTEST_SKIP() << display.Why();
    eng::Input::Reset();
    eng::ScopedPrefs prefs;

    app::Window window;
    app::WindowOptions wo;
    std::string error;
    if (!window.Open(wo, error)) GTEST_SKIP() << "no window on the virtual display: " << error;
    ASSERT_FALSE(window.Offscreen());
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    eng::gl::Renderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    {
        eng::Engine engine;
        test_support::ResetGameServices();
        eng::Prefs::SetInt("CurrentLevel", 1);
        ASSERT_TRUE(engine.Get<eng::SceneManager>().LoadSceneNow("GamePlay"));
        app::GameLoop loop(engine, window, renderer);
        auto frames = [&](int n, float dt = kStep) {
            for (int i = 0; i < n; ++i) ASSERT_TRUE(loop.Step(dt));
        };
        auto press = [&](SDL_Keycode k) {
            PushKey(window.Handle(), k, true);
            frames(1);
            PushKey(window.Handle(), k, false);
            frames(20);
        };
        frames(10);
        GameplayScript* gs = GameplayScript::gsh.Get();
        ASSERT_NE(gs, nullptr);
        ASSERT_TRUE(Up(gs->ObjectiveDialog));
        auto* rb = gs->BUS->GetComponent<eng::Rigidbody>();
        ASSERT_NE(rb, nullptr);

        press(SDLK_RETURN);
        EXPECT_FALSE(Up(gs->ObjectiveDialog));
        EXPECT_TRUE(rb->IsKinematic());  // held until the engine runs
        press(SDLK_RETURN);
        EXPECT_FALSE(rb->IsKinematic());
        EXPECT_FLOAT_EQ(engine.Clock().timeScale, 1.f);
        PushKey(window.Handle(), SDLK_UP, true);  // drive off a little
        frames(30);
        PushKey(window.Handle(), SDLK_UP, false);
        frames(2);
        EXPECT_GT(glm::length(rb->Velocity()), 0.5f);

        // The picture of the window: the frame drawn into its own back buffer, read before the swap.
        loop.DrawFrame({0, window.Width(), window.Height()}, float(engine.Clock().realTime));
        const eng::RgbaImage image = eng::gl::Renderer::ReadPixels({0, window.Width(), window.Height()});
        ASSERT_EQ(image.width, 960);
        ASSERT_EQ(image.height, 640);
        int distinct = 0;
        std::uint32_t first = 0;
        for (size_t i = 0; i + 3 < image.pixels.size(); i += 4 * 997) {
            const std::uint32_t p = image.pixels[i] | image.pixels[i + 1] << 8 | image.pixels[i + 2] << 16;
            if (i == 0) first = p;
            distinct += p != first;
        }
        EXPECT_GT(distinct, 100) << "the window shows one flat colour";
        WritePicture(image, "real_window.png");
        window.Swap();

        // The main menu walked by the arrows: the focus ring shows where Enter will press.
        ASSERT_TRUE(engine.Get<eng::SceneManager>().LoadSceneNow("MainMenu"));
        // The menu's buttons slide and pop in on real time: three seconds of it, in the longest
        // frames the loop feeds, before the arrows look for one to focus.
        frames(30, app::GameLoop::kMaxFrameTime);
        press(SDLK_DOWN);
        press(SDLK_DOWN);
        EXPECT_TRUE(engine.Get<eng::Navigation>().FocusShown());
        loop.DrawFrame({0, window.Width(), window.Height()}, float(engine.Clock().realTime));
        const eng::RgbaImage menu = eng::gl::Renderer::ReadPixels({0, window.Width(), window.Height()});
        WritePicture(menu, "real_window_menu.png");
        window.Swap();
    }
}
