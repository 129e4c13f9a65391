// While the advert stand-in plays, the game loop draws its card over the suspended game.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameLoop.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/render/gl/GlTestContext.h"
#include "support/FixtureScene.h"

namespace {

// Samples the same point near the top of the picture before, during and after the advert,
// expecting the sky, the dark card and then the game again.
TEST(AdvertCard, CoversTheGameWhileTheVideoPlaysAndGoesWithIt) {
    testgl::GlTestContext gl;
    SR_OPEN_GL(gl, 320, 200);
    eng::Engine engine;
    fixture::FixtureScene::Build(engine, {fixture::FixtureLook::Day, 5, 8, true});
    app::GameLoop loop(engine, gl.window, *gl.renderer);
    auto draw = [&] {
        loop.DrawFrame({gl.target.DrawFramebuffer(), 320, 200}, 1);
        return eng::gl::Renderer::ReadPixels({gl.target.ResolvedFramebuffer(), 320, 200});
    };
    eng::AdMediationSettings s;
    // With no delay, one engine frame is enough between fetching the advert and playing it.
    s.fetchDelay = 0;
    s.videoLength = 2;
    auto& ads = eng::AdMediation::Instance();
    ads.Configure(s);
    ads.FetchRewarded();
    engine.Frame(0.02f);
    const testgl::Pixel sky = testgl::GlTestContext::At(draw(), 160, 5);
    ads.PlayRewarded(eng::AdPlacement::Rewarded);
    ASSERT_TRUE(ads.IsShowing());
    // One second of a two-second video leaves the progress bar half full for the checks below.
    engine.Frame(1.0f);  // half watched
    eng::RgbaImage card = draw();
    // When the variable names a folder the card is also saved there for viewing; a failed write
    // does not fail the test.
    if (const char* dir = std::getenv("SR_TEST_IMAGES")) {
        std::string error;
        eng::RgbaImage::WritePng(std::string(dir) + "/advert_card.png", card, error);
    }
    const testgl::Pixel top = testgl::GlTestContext::At(card, 160, 5);
    EXPECT_LT(top.Luma(), 30) << "the dark card hides the sky (was " << sky.Luma() << ")";
    // The progress bar: its left part is green, its right part not yet.
    const int barY = int(200 * 0.58f) + 2;
    // The samples lie at x 80 and x 240, on either side of the middle at 160, where the filled
    // part ends.
    const testgl::Pixel done = testgl::GlTestContext::At(card, 160 - 80, barY);
    const testgl::Pixel todo = testgl::GlTestContext::At(card, 160 + 80, barY);
    EXPECT_GT(done.g, done.r + 40);
    EXPECT_LT(todo.g, todo.r + 20);
    ads.Close();
    EXPECT_GT(testgl::GlTestContext::At(draw(), 160, 5).Luma(), 60) << "the game shows again";
}

}  // namespace
