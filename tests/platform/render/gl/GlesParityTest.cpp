// The phone's path: the same frame drawn on an OpenGL ES 3.0 context and on the desktop one,
// compared pixel by pixel. Both contexts are Mesa's llvmpipe here, so what differs is only
// what the ES rules change (precision qualifiers, the version line, seamless cube maps), and
// the two pictures must agree within a rounding step or two.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "GlTestContext.h"
#include "app/GameLoop.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/render/gl/InterfaceDrawer.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"
#include "support/FixtureScene.h"
#include "support/GameServices.h"

namespace {

constexpr int kW = 480, kH = 320;

struct Shot {
    eng::RgbaImage image;
    bool es = false;
    std::string context;
};

// Opens a context of the asked kind, builds the scene, runs `frames` exact frames and draws the
// last one the way the game's loop does. Skips (empty image) when no such context is offered.
Shot Draw(bool gles, const std::function<void(eng::Engine&)>& build, int frames) {
    Shot shot;
    testgl::GlTestContext gl;
    if (!gl.Open(kW, kH, gles)) return shot;
    EXPECT_TRUE(gl.rendererOk);
    if (!gl.rendererOk) return shot;
    shot.es = gl.renderer->IsEs();
    shot.context = gl.renderer->ContextDescription();
    eng::Engine e;
    build(e);
    for (int i = 0; i < frames; ++i) e.Frame(1.f / 60.f);
    app::GameLoop loop(e, gl.window, *gl.renderer);
    loop.DrawFrame({gl.target.DrawFramebuffer(), kW, kH}, 1.f);
    shot.image = eng::gl::Renderer::ReadPixels({gl.target.ResolvedFramebuffer(), kW, kH});
    if (const char* dir = std::getenv("SR_TEST_IMAGES")) {
        std::string error;
        eng::RgbaImage::WritePng(std::string(dir) + "/" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                     (gles ? "_es.png" : "_desktop.png"),
                                 shot.image, error);
    }
    return shot;
}

struct Difference {
    double meanAbs = 0;   // per channel, 0..255
    double farShare = 0;  // pixels with a channel more than 24 apart
};

Difference Compare(const eng::RgbaImage& a, const eng::RgbaImage& b) {
    Difference d;
    const size_t n = a.pixels.size() / 4;
    size_t far = 0;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff = std::abs(int(a.pixels[i * 4 + c]) - int(b.pixels[i * 4 + c]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        far += worst > 24;
    }
    d.meanAbs = sum / double(n * 3);
    d.farShare = double(far) / double(n);
    return d;
}

void ExpectSameFrame(const std::function<void(eng::Engine&)>& build, int frames) {
    const Shot desktop = Draw(false, build, frames);
    if (desktop.image.pixels.empty()) GTEST_SKIP() << "no OpenGL context here";
    const Shot es = Draw(true, build, frames);
    if (!es.es) GTEST_SKIP() << "no OpenGL ES 3.0 context offered beside " << desktop.context;
    ASSERT_FALSE(desktop.es) << "the desktop context came out as ES: " << desktop.context;
    EXPECT_NE(es.context.find("OpenGL ES"), std::string::npos) << es.context;
    ASSERT_EQ(es.image.width, desktop.image.width);
    ASSERT_EQ(es.image.height, desktop.image.height);
    const Difference d = Compare(desktop.image, es.image);
    ::testing::Test::RecordProperty("mean_abs_difference", std::to_string(d.meanAbs));
    ::testing::Test::RecordProperty("far_pixel_share", std::to_string(d.farShare));
    EXPECT_LT(d.meanAbs, 1.0) << es.context;
    EXPECT_LT(d.farShare, 0.005) << es.context;
}

TEST(GlesParity, TheFixtureDrawsTheSameOnEs3AsOnDesktopGl) {
    ExpectSameFrame(
        [](eng::Engine& e) {
            fixture::FixtureScene::Build(e, {fixture::FixtureLook::Day, 90, 48, true, true});
        },
        3);
}

// The real gameplay scene: the level's world, the truck, the mission dialog and the interface.
TEST(GlesParity, ALevelDrawsTheSameOnEs3AsOnDesktopGl) {
    eng::ScopedPrefs prefs;
    ExpectSameFrame(
        [](eng::Engine& e) {
            test_support::ResetGameServices();
            eng::Device::SetScreenSize(kW, kH);  // the services' reset put the default back
            eng::Prefs::SetInt("CurrentLevel", 2);
            ASSERT_TRUE(e.Get<eng::SceneManager>().LoadSceneNow("GamePlay"));
        },
        30);
}

}  // namespace
