/*
 * Takes a rewarded video through fetch, playback and close in engine frames of 0.1 s, and checks
 * when it pays. The fixture configures the shared AdMediation instance before each test and counts
 * its shown and completed events. A test has to fetch and then run past the fetch delay before
 * PlayRewarded has anything to show. Payment depends on how the video is closed, so the counts are
 * read on both sides of the close.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/packages/ads/AdMediation.h"

using namespace eng;

namespace {

class AdMediationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AdMediationSettings s;
        s.startupDelay = 0.5f;
        s.fetchDelay = 1.0f;
        s.videoLength = 3.0f;
        sdk = &AdMediation::Instance();
        sdk->Configure(s);
        sdk->RewardedShown.Subscribe([this] { ++shown; });
        sdk->RewardedCompleted.Subscribe([this] { ++completed; });
    }
    void Run(float seconds) {
        // Rounds to whole frames: 1.1 s gives int(11.5) = 11. Without the half, a product just
        // under a whole number would lose a frame.
        for (int i = 0; i < int(seconds * 10 + 0.5f); ++i) e.Frame(0.1f);
    }
    Engine e;
    AdMediation* sdk = nullptr;
    int shown = 0, completed = 0;
};

TEST_F(AdMediationTest, StartsAfterADelay) {
    int up = 0;
    sdk->StartupSucceeded.Subscribe([&] { ++up; });
    sdk->Start("sig", false, true, AdPlatform::GooglePlay);
    Run(0.3f);
    EXPECT_EQ(up, 0);
    Run(0.3f);
    EXPECT_EQ(up, 1);
    Run(2);
    EXPECT_EQ(up, 1) << "raised once";
    EXPECT_TRUE(sdk->Consent());
}

TEST_F(AdMediationTest, FetchTakesTimeAndAWatchedVideoPaysOnClose) {
    EXPECT_FALSE(sdk->IsRewardedReady(AdPlacement::Rewarded));
    sdk->FetchRewarded();
    Run(0.5f);
    EXPECT_FALSE(sdk->IsRewardedReady(AdPlacement::Rewarded));
    Run(0.6f);
    ASSERT_TRUE(sdk->IsRewardedReady(AdPlacement::Rewarded));
    const double gameTime = e.Clock().gameTime;
    sdk->PlayRewarded(AdPlacement::Rewarded);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(e.Suspended()) << "the game stands still behind the video";
    // 32 frames outlast the 3 s video, yet it stays open until the tap below.
    Run(3.2f);
    EXPECT_DOUBLE_EQ(e.Clock().gameTime, gameTime);
    EXPECT_EQ(completed, 0) << "paid when closed";
    Input::PointerDown(0, {10, 10});
    e.Frame(0.1f);
    EXPECT_FALSE(sdk->IsShowing());
    EXPECT_FALSE(e.Suspended());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(sdk->IsRewardedReady(AdPlacement::Rewarded)) << "a video plays once";
}

TEST_F(AdMediationTest, ClosingEarlyPaysNothing) {
    sdk->FetchRewarded();
    Run(1.1f);
    sdk->PlayRewarded(AdPlacement::Rewarded);
    Run(1);
    Input::PointerDown(0, {10, 10});  // a tap before the end does not close
    e.Frame(0.1f);
    EXPECT_TRUE(sdk->IsShowing());
    // Escape closes the video about 1.1 s into its 3 s; the later 5 s would reveal a late payment.
    Input::TapKey(Key::Escape);
    e.Frame(0.1f);
    EXPECT_FALSE(sdk->IsShowing());
    Run(5);
    EXPECT_EQ(completed, 0);
}

TEST_F(AdMediationTest, NoFillLeavesNothingReady) {
    AdMediationSettings s = sdk->Settings();
    // At a fill rate of 0 neither fetch yields a video, though both count as requests.
    s.fillRate = 0;
    sdk->Configure(s);
    sdk->FetchRewarded();
    sdk->FetchRewarded();
    Run(2);
    EXPECT_EQ(sdk->FetchRequests(), 2);
    EXPECT_FALSE(sdk->IsRewardedReady(AdPlacement::Rewarded));
    sdk->PlayRewarded(AdPlacement::Rewarded);
    EXPECT_EQ(shown, 0);
}

}  // namespace
