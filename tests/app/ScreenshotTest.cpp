/*
 * Checks the pixels and state behind a drawn frame in three settings: a PNG written by
 * Screenshot::Take, a game drawn again after a resize, and a video playing over a scene. Each test
 * needs an OpenGL context. The two that drive a GameLoop fill the engine themselves and draw into
 * the test context's own target, whose size must agree with the one handed to DrawFrame.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameLoop.h"
#include "app/Screenshot.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/gl/GlTestContext.h"
#include "platform/video/VideoPlayer.h"
#include "support/FixtureScene.h"

namespace {

TEST(Screenshot, WritesThePictureOfTheLastFrame) {
    {
        // The probe only answers whether a context can be had here. Its block ends before Take
        // runs, so the two do not overlap.
        testgl::GlTestContext probe;
        if (!probe.Open(32, 32)) GTEST_SKIP() << "no OpenGL context here: " << probe.why;
    }
    // The process id keeps test runs going on at the same time from writing to one file.
    std::string file =
        (std::filesystem::temp_directory_path() / ("sr_shot_" + std::to_string(getpid()) + ".png")).string();
    app::ScreenshotOptions o;
    o.file = file;
    o.frames = 2;
    o.width = 320;
    o.height = 200;
    // The callback fills the engine directly, so this picture needs no scene name.
    o.build = [](eng::Engine& e) {
        fixture::FixtureScene::Build(e, {fixture::FixtureLook::Night, 5, 8, true});
    };
    ASSERT_EQ(app::Screenshot::Take(o), 0);
    eng::RgbaImage img;
    std::string error;
    ASSERT_TRUE(eng::RgbaImage::ReadPng(file, img, error)) << error;
    EXPECT_EQ(img.width, 320);
    EXPECT_EQ(img.height, 200);
    std::filesystem::remove(file);

    // The capture must exist before the call to catch its log line. With the callback removed, the
    // scene name decides, and an unknown one gives a non-zero result.
    eng::LogCapture log;
    o.build = nullptr;
    o.scene = "Nowhere";
    EXPECT_NE(app::Screenshot::Take(o), 0);
    EXPECT_TRUE(log.Contains("'Nowhere' is not in the build list"));
}

// A resize rebuilds buffers only: the scene and its objects stay, the device layer follows.
TEST(Window, ResizeKeepsTheGameAndUpdatesTheScreenSize) {
    testgl::GlTestContext gl;
    SR_OPEN_GL(gl, 320, 200);
    eng::Engine engine;
    eng::GameObject* root = fixture::FixtureScene::Build(engine, {fixture::FixtureLook::Day, 5, 8, true});
    app::GameLoop loop(engine, gl.window, *gl.renderer);
    EXPECT_EQ(eng::Device::ScreenWidth(), 320);
    size_t objects = engine.ObjectCount();
    SDL_SetWindowSize(gl.window.Handle(), 400, 300);
    // The event is handed to the loop directly instead of through SDL's queue. Its size fields
    // stay zero, so the 400 x 300 expected below has to come from the window itself.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    loop.HandleEvent(e);
    EXPECT_EQ(gl.window.Width(), 400);
    EXPECT_EQ(eng::Device::ScreenHeight(), 300);
    EXPECT_EQ(engine.ObjectCount(), objects);
    EXPECT_EQ(engine.Find("Fixture"), root);
    engine.Frame(1.f / 60.f);
    // The target is separate from the window and does not follow its resize, so it is made again
    // at the new size.
    gl.target.Create(400, 300);
    loop.DrawFrame({gl.target.DrawFramebuffer(), 400, 300}, 0);
    EXPECT_GT(gl.renderer->Stats().drawCalls, 0);
    eng::Device::Reset();
}

}  // namespace

namespace {

// The splash: while a video plays, the loop's frame shows its picture at its own shape over
// black, covering the scene.
TEST(GameLoop, APlayingVideoCoversTheFrame) {
    testgl::GlTestContext gl;
    SR_OPEN_GL(gl, 320, 320);
    eng::Engine engine;
    eng::GameObject* cam = engine.CreateObject("Camera");
    auto* c = cam->AddComponent<eng::Camera>();
    c->clearFlags = eng::CameraClearFlags::SolidColor;
    // Any part of the scene the video fails to cover would show this red.
    c->backgroundColor = eng::Color::Red();
    auto* player = engine.CreateObject("Splash")->AddComponent<eng::VideoPlayer>();
    player->Play("Quarry.mp4");
    ASSERT_TRUE(player->IsPlaying());
    for (int i = 0; i < 20; ++i) engine.Frame(0.04f);  // past the dim first picture
    app::GameLoop loop(engine, gl.window, *gl.renderer);
    loop.DrawFrame({gl.target.DrawFramebuffer(), 320, 320}, 0);
    // Scaled by half, the picture is 320 x 180, which leaves (320 - 180) / 2 = 70 rows of black on
    // each side. Row 30 therefore lies in a bar and row 160 in the picture.
    eng::RgbaImage img = eng::gl::Renderer::ReadPixels({gl.target.ResolvedFramebuffer(), 320, 320});
    // 640 x 360 fills the width of a square screen; black bars above and below.
    testgl::Pixel bar = testgl::GlTestContext::At(img, 160, 30),
                  picture = testgl::GlTestContext::At(img, 160, 160);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    EXPECT_GT(picture.r + picture.g + picture.b, 0);
    EXPECT_LT(picture.r - picture.g, 150) << "not the camera's red";
}

}  // namespace
