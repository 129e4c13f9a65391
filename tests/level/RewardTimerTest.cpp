// The count-down of the offer dialogs, on the real scene's time offer.
#include "LevelFixture.h"

#include "level/RewardTimer.h"
#include "platform/physics/Rigidbody.h"

namespace {

class RewardTimerTest : public LevelFixture {
  protected:
    // The start value and the format are set while the dialog is still hidden, so the count begins
    // from the test's numbers and not from those stored in the scene. The returned timer belongs
    // to the loaded scene and must not be used after another load.
    RewardTimer& ShowTimeOffer(float start, bool mmss) {
        Load(1);
        StartDriving();
        auto* timer = gs().RewardedVideoDialogue->GetComponent<RewardTimer>();
        timer->TimerVal = start;
        timer->mm_ss = mmss;
        gs().RewardedVideoDialogue->SetActive(true);
        return *timer;
    }
};

TEST_F(RewardTimerTest, CountsDownOncePerSecondBlinkingAndFailsAtZero) {
    RewardTimer& t = ShowTimeOffer(10, false);
    e.Frame(0.02f);  // its first frame
    EXPECT_TRUE(gs().BUS->GetComponent<eng::Rigidbody>()->IsKinematic());
    EXPECT_EQ(t.TimerText->text, "10");
    std::vector<std::string> shown{"10"};
    std::vector<bool> drawn;
    const size_t mark = sounds().Mark();
    // 550 frames of 0.02 s make 11 s, one more than the count needs. The loop stops early once the
    // level has ended.
    for (int i = 0; i < 50 * 11 && !gs().isGameComplete; ++i) {
        e.Frame(0.02f);
        // Only changes are recorded, so a text that stays up for 50 frames appears once in the
        // list.
        if (shown.back() != t.TimerText->text) shown.push_back(t.TimerText->text);
        // One sample every 25 frames, or 0.5 s, taken midway between the expected switches so that
        // a frame of drift cannot flip the result.
        if (i % 25 == 12) drawn.push_back(t.TimerText->Enabled());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_TRUE(gs().isGameComplete);
    EXPECT_EQ(gs().GameOverText->text, "Time Over!!!");
    EXPECT_TRUE(t.Stop);
    EXPECT_FALSE(t.TimerText->transform().Parent()->gameObject().ActiveSelf());
    int warnings = 0;
    for (auto& ev : sounds().Since(mark))
        if (ev.clip == "warning" && ev.kind == eng::AudioEventKind::Play) ++warnings;
    EXPECT_EQ(warnings, 2) << "after the first and the second second only";
    // Blinking: the text switches every half second.
    ASSERT_GE(drawn.size(), 4u);
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_NE(drawn[1], drawn[2]);
}

TEST_F(RewardTimerTest, MinutesAndSecondsAfterTheFirstSecond) {
    RewardTimer& t = ShowTimeOffer(75, true);
    // One tick plus a small margin: 75 - 1 = 74 s, which is 1 minute 14.
    Run(1.05);
    EXPECT_EQ(t.TimerText->text, "01:14");
}

TEST_F(RewardTimerTest, HidingEndsTheCountAndShowingResumesWhereItStopped) {
    RewardTimer& t = ShowTimeOffer(10, false);
    Run(3.05);
    EXPECT_FLOAT_EQ(t.TimerVal, 7);
    gs().RewardedVideoDialogue->SetActive(false);
    Run(3);
    EXPECT_FLOAT_EQ(t.TimerVal, 7);
    gs().RewardedVideoDialogue->SetActive(true);
    // The value survives hiding but the counter starts from 0, so 1.05 s of showing gives exactly
    // one more tick, 7 to 6.
    EXPECT_EQ(t.counter, 0);
    Run(1.05);
    EXPECT_FLOAT_EQ(t.TimerVal, 6);
}

}  // namespace

// The revive offer cannot be had without its video, but it can be turned down: its close ends
// the count-down at once, with the ending waiting it out would bring.
TEST_F(RewardTimerTest, TurningTheReviveDownEndsItsCountDownAtOnce) {
    Load(3);
    StartDriving();
    gs().cargofalls = true;
    gs().RewardedVideoDialogue_cargofall->SetActive(true);
    // The level must still be running here, otherwise the ending below could come from the count
    // running out and not from the click.
    Run(1.05);
    ASSERT_FALSE(gs().isGameComplete);
    ASSERT_TRUE(Click("GiveUp"));
    Run(0.55);
    EXPECT_TRUE(gs().isGameComplete);
    EXPECT_TRUE(Up(gs().LevelFailDialog));
    EXPECT_FALSE(Up(gs().RewardedVideoDialogue_cargofall));
    EXPECT_EQ(gs().GameOverText->text, "Time Over!!!");
}
