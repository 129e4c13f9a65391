// Tweens driven frame by frame with an exact step.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/packages/tween/TweenService.h"
#include "platform/packages/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace eng;

namespace {

// 50 frames make one second, so the checks can name the exact frame on which a tween ends.
constexpr float kStep = 0.02f;

// Counts the operations that tween callbacks call on it by name.
class TweenProbe : public Behaviour {
  public:
    int flagCleared = 0;
    void updateBusMovingFlag() { ++flagCleared; }
    static void Describe(Schema<TweenProbe>& s) {
        // This string is the name the tests hand to OnComplete together with the object, so the
        // two must match.
        s.Operation("updateBusMovingFlag", &TweenProbe::updateBusMovingFlag);
    }
};
SR_REGISTER_COMPONENT(TweenProbe)

class TweenTest : public ::testing::Test {
  protected:
    void Run(float seconds) {
        // Rounds to the nearest frame, so 0.98 s gives 49 frames even if the float quotient falls
        // slightly short of 49.
        int frames = int(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) e.Frame(kStep);
    }
    // Tests call this repeatedly with the default name and count on a new object at the origin
    // each time.
    Transform& Obj(const char* name = "obj") { return e.CreateObject(name)->transform(); }
    Engine e;
};

float X(const Transform& t) {
    return t.LocalPosition().x;
}

}  // namespace

TEST_F(TweenTest, MovesOverItsDurationWithItsEase) {
    Transform& t = Obj();
    int completions = 0;
    Tweens::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Run(0.5f);
    EXPECT_NEAR(X(t), 5, 1e-4f);
    // The end is compared exactly: the last frame has to write the target value itself, not a sum
    // of steps.
    Run(0.5f);
    EXPECT_EQ(X(t), 10);
    EXPECT_EQ(completions, 1);
    Run(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // The default curve is OutQuad; the delay holds the start value.
    Transform& u = Obj();
    int starts = 0, updates = 0;
    Tweens::MoveLocal(u, {8, 0, 0}, 1).SetDelay(0.5f).OnStart([&] { ++starts; }).OnUpdate([&] { ++updates; });
    Run(0.48f);
    EXPECT_EQ(X(u), 0);
    EXPECT_EQ(starts + updates, 0);
    // Frame 50 is 0.5 s past the delay: OutQuad(0.5) = 0.75, and 8 * 0.75 = 6. Frame 25 reaches
    // the delay exactly and already updates, so frames 25 to 50 give 26 updates.
    Run(0.52f);
    EXPECT_NEAR(X(u), 6, 1e-4f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 26);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    // at15 and at20 are x after 1.5 s and 2 s, halfway through and at the end of the second pass.
    // Restart begins again at 0, Yoyo runs back from 10, and Incremental carries on from 10 to 20.
    struct Case {
        LoopType type;
        float at15, at20;
    } cases[] = {{LoopType::Restart, 5, 10}, {LoopType::Yoyo, 5, 0}, {LoopType::Incremental, 15, 20}};
    for (const Case& c : cases) {
        Transform& t = Obj();
        int steps = 0, done = 0;
        Tweens::MoveLocal(t, {10, 0, 0}, 1)
            .SetEase(Ease::Linear)
            .SetLoops(2, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++done; });
        Run(1.5f);
        EXPECT_NEAR(X(t), c.at15, 1e-3f) << int(c.type);
        EXPECT_EQ(steps, 1);
        // The second pass ends here, so the last step event and the completion fall in the same
        // stretch.
        Run(0.5f);
        EXPECT_NEAR(X(t), c.at20, 1e-3f) << int(c.type);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(done, 1);
    }
    // Endless yoyo (the daily bonus card's pulse) never completes.
    Transform& card = Obj("card");
    bool completed = false;
    Tween pulse =
        Tweens::Scale(card, 1.1f, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
            completed = true;
        });
    // Halfway through the eleventh pass, between scales 1 and 1.1, hence 1.05.
    Run(10.5f);
    EXPECT_NEAR(card.LocalScale().x, 1.05f, 1e-3f);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CompletionByOperationNameFiresOnceAtTheEnd) {
    // The garage's row move: relative, along the row's own axes, clearing a flag by name.
    Transform& buses = Obj("buses");
    buses.SetLocalEulerAngles({0, 90, 0});  // its x axis points along the world's -z
    TweenProbe* menu = e.CreateObject("menu")->AddComponent<TweenProbe>();
    // Minus 10 along an x axis that points to -z ends at z = +10 with x unchanged.
    Tweens::MoveBy(buses, {-10, 0, 0}, 1).OnComplete(menu->gameObject(), "updateBusMovingFlag");
    // 49 of 50 frames: one short of the end, so a callback that fired early would be caught.
    Run(0.98f);
    EXPECT_EQ(menu->flagCleared, 0);
    Run(0.02f);
    EXPECT_EQ(menu->flagCleared, 1);
    EXPECT_NEAR(buses.LocalPosition().z, 10, 1e-3f);
    EXPECT_NEAR(buses.LocalPosition().x, 0, 1e-3f);
    Run(1);
    EXPECT_EQ(menu->flagCleared, 1);

    // The callback's object gone by the end: skipped without a word.
    TweenProbe* gone = e.CreateObject("gone")->AddComponent<TweenProbe>();
    Tweens::MoveBy(buses, {10, 0, 0}, 0.5f).OnComplete(gone->gameObject(), "updateBusMovingFlag");
    e.Destroy(&gone->gameObject());
    // Capture starts after Destroy, so it holds just what is logged while the tween runs out.
    LogCapture log;
    Run(1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweenTest, RealTimeTweensAndWaitsRunAtTimeScaleZero) {
    Transform& scaled = Obj("scaled");
    Transform& real = Obj("real");
    Tweens::MoveLocal(scaled, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::MoveLocal(real, {10, 0, 0}, 1).SetEase(Ease::Linear).SetRealTime();
    // The weights tell the callbacks apart: 1 for the real-time call, 10 for the real-time
    // sequence and 100 for the scaled call. 11 therefore means that the scaled one alone is still
    // waiting.
    int calls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++calls; }).SetRealTime();
    Tweens::DelayedCall(0.5f, [&] { calls += 100; });
    Sequence s = Tweens::MakeSequence().AppendInterval(0.3f).AppendCallback([&] { calls += 10; });
    // Set on the sequence as a whole, which puts its interval on real time too.
    s.SetRealTime();

    struct Waiter : Behaviour {
        bool woke = false;
        Routine Wait() {
            // Waits on unscaled time, so it wakes during the 0.6 s run although the time scale is
            // 0.
            co_await RealSeconds(0.5);
            woke = true;
        }
    };
    auto* w = e.CreateObject("waiter")->AddComponent<Waiter>();
    w->StartCoroutine(w->Wait());

    Time::SetTimeScale(0);
    Run(0.6f);
    EXPECT_EQ(X(scaled), 0);
    EXPECT_NEAR(X(real), 6, 1e-3f);
    EXPECT_EQ(calls, 11);
    EXPECT_TRUE(w->woke);

    Time::SetTimeScale(1);
    // Scaled tweens start counting only now: 0.5 s brings the move to 5 and fires the call worth
    // 100.
    Run(0.5f);
    EXPECT_NEAR(X(scaled), 5, 1e-3f);
    EXPECT_EQ(calls, 111);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    GameObject* g = e.CreateObject("coin");
    Image* img = g->AddComponent<Image>();
    bool completed = false;
    Tweens::Fade(*img, 0, 1).OnComplete([&] { completed = true; });
    Tweens::MoveLocal(g->transform(), {5, 5, 5}, 1);
    // A value tween has no object of its own to follow; the link is what ties its life to g.
    Tween value = Tweens::Value(0, 1, 1, [](float) {}).SetLink(*g);
    Run(0.3f);
    e.Destroy(g);
    LogCapture log;
    // Runs beyond the 1 s at which the fade would have finished, so a tween that outlived its
    // target would have set completed.
    Run(1);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweenTest, KillByTargetWithOrWithoutCompleting) {
    GameObject* g = e.CreateObject("panel");
    auto* rect = g->AddComponent<RectTransform>();
    Image* img = g->AddComponent<Image>();
    int ends = 0;
    Tweens::AnchorPos(*rect, {0, 800}, 1).OnComplete([&] { ++ends; });
    // Made on the object's transform, yet it counts as the rect's own tween: Kill(*rect) below
    // stops it along with the anchor move.
    Tweens::Scale(g->transform(), 2, 1).OnComplete([&] { ++ends; });
    Tween fade = Tweens::Fade(*img, 0, 1);
    Run(0.5f);
    // Stopping a panel's own tweens (an entry animation restarting) leaves its image's fade.
    EXPECT_EQ(Tweens::Kill(*rect), 2);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(fade.IsActive());
    Vector2 where = rect->anchoredPosition;
    // A kill without completing leaves the value where it stood, so more frames must not shift the
    // panel.
    Run(0.2f);
    EXPECT_EQ(rect->anchoredPosition, where);

    Tweens::AnchorPos(*rect, {0, 0}, 1).OnComplete([&] { ++ends; });
    // The two are the new anchor move and the fade that survived the first kill. Completing jumps
    // both to their end values, and only the move has a callback, so ends becomes 1.
    EXPECT_EQ(Tweens::Kill(*g, true), 2);  // everything on the object, completed
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(rect->anchoredPosition, Vector2(0, 0));
    EXPECT_EQ(img->color.a, 0);
}

TEST_F(TweenTest, PauseAndPlay) {
    Transform& t = Obj();
    Tween tw = Tweens::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear);
    Run(0.2f);
    tw.Pause();
    // A paused second adds nothing: x stays at the 2 reached in the first 0.2 s, and the remaining
    // 0.8 s takes it to 10.
    Run(1);
    EXPECT_NEAR(X(t), 2, 1e-4f);
    EXPECT_FALSE(tw.IsPlaying());
    tw.Play();
    Run(0.8f);
    EXPECT_EQ(X(t), 10);
    EXPECT_FALSE(tw.IsActive());
    tw.Pause().SetEase(Ease::InBack);  // a handle of an ended tween does nothing
}

TEST_F(TweenTest, SequencesPlaceTweensAfterAndWithEachOther) {
    Transform& cam = Obj("camera");
    Transform& other = Obj("other");
    std::vector<std::string> log;
    // On the timeline the first move and the turn share 0 to 1 s, the callback sits at 1 s, the
    // second move takes 1 to 2 s and the interval 2 to 2.5 s. The inserted move fills 0.5 to 1 s
    // and does not push back what is appended after it.
    Sequence s = Tweens::MakeSequence()
                     .Append(Tweens::MoveLocal(cam, {10, 0, 0}, 1).SetEase(Ease::Linear))
                     .Join(Tweens::RotateLocal(cam, {0, 90, 0}, 1).SetEase(Ease::Linear))
                     .AppendCallback([&] { log.push_back("shot end"); })
                     .Append(Tweens::MoveLocal(cam, {10, 10, 0}, 1).SetEase(Ease::Linear))
                     .Insert(0.5f, Tweens::MoveLocal(other, {4, 0, 0}, 0.5f).SetEase(Ease::Linear))
                     .AppendInterval(0.5f);
    s.OnComplete([&] { log.push_back("done"); });
    Run(0.5f);
    EXPECT_NEAR(X(cam), 5, 1e-3f);
    EXPECT_NEAR(cam.LocalEulerAngles().y, 45, 1e-2f);
    // The inserted move is due to start at 0.5 s, so it has not moved anything yet.
    EXPECT_EQ(X(other), 0);
    Run(0.5f);
    EXPECT_NEAR(X(other), 4, 1e-3f);
    EXPECT_EQ(log, std::vector<std::string>{"shot end"});
    Run(0.5f);
    EXPECT_NEAR(cam.LocalPosition().y, 5, 1e-3f);  // the second move starts from where the first ended
    EXPECT_NEAR(X(cam), 10, 1e-3f);
    // Now at 2.4 s: the tweens are over, but the interval keeps the sequence alive until 2.5 s.
    Run(0.9f);
    EXPECT_TRUE(s.IsActive());  // the closing interval
    Run(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"shot end", "done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, ARestartingSequenceReplaysFromTheStart) {
    Transform& t = Obj();
    int passes = 0;
    Tweens::MakeSequence()
        .Append(Tweens::MoveLocal(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveLocal(t, {2, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++passes; })
        .SetLoops(3);
    // One pass lasts 1 s, so this is 0.1 s into the second. The first move runs from 0 to 1 in 0.5
    // s, which gives 0.2; had the pass begun from the 2 where the last one ended, x would be far
    // higher.
    Run(1.1f);
    EXPECT_NEAR(X(t), 0.2f, 1e-3f);
    EXPECT_EQ(passes, 1);
    Run(1.9f);
    EXPECT_EQ(X(t), 2);
    EXPECT_EQ(passes, 3);
}

TEST_F(TweenTest, RotationsTakeTheShorterWayOnEachAxis) {
    Transform& t = Obj();
    t.SetLocalEulerAngles({0, 350, 0});
    Tweens::RotateLocal(t, {0, 10, 0}, 1).SetEase(Ease::Linear);
    // From 350 to 10 is +20 degrees by the short way, so the midpoint is 0, which may read as just
    // under 360.
    Run(0.5f);
    float y = t.LocalEulerAngles().y;
    EXPECT_TRUE(y < 0.01f || y > 359.99f) << y;  // through 0, not through 180
    Run(0.5f);
    EXPECT_NEAR(t.LocalEulerAngles().y, 10, 1e-2f);

    // From 10 to 370 is a full turn in this mode, with 190 halfway. By the shorter way the two
    // angles are the same and nothing would turn.
    Tweens::RotateLocal(t, {0, 370, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(t.LocalEulerAngles().y, 190, 1e-2f);
}

TEST_F(TweenTest, ShakesStayWithinTheirStrengthAndComeBackToRest) {
    GameObject* g = e.CreateObject("title");
    auto* rect = g->AddComponent<RectTransform>();
    rect->anchoredPosition = {100, 200};
    ShakeSettings s;
    s.strength = {30, 30, 0};
    Tweens::ShakeAnchorPos(*rect, 1, s);
    float farthest = 0, late = 0;
    for (int i = 0; i < 50; ++i) {
        e.Frame(kStep);
        float d = glm::length(rect->anchoredPosition - Vector2(100, 200));
        farthest = std::max(farthest, d);
        // Frames 40 to 49 are the last fifth of the shake, where it should have weakened.
        if (i >= 40) late = std::max(late, d);
        // The limit is on the distance, not on each axis: 30 on both axes at once would be about
        // 42.4.
        EXPECT_LE(d, 30.01f);
    }
    EXPECT_GT(farthest, 10);
    EXPECT_LT(late, farthest);  // fading out
    EXPECT_EQ(rect->anchoredPosition, Vector2(100, 200));

    Transform& t = Obj();
    Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f);
    // Read early, while the punch is still pushing outwards; the next 0.5 s takes it past its end,
    // back to exactly 1.
    Run(0.05f);
    EXPECT_GT(t.LocalScale().x, 1);
    Run(0.5f);
    EXPECT_EQ(t.LocalScale(), Vector3(1));
}

TEST_F(TweenTest, ValuesColoursAndRelativeEnds) {
    // Starts outside the range 2 to 4, so a callback that never ran could not pass for a value.
    float seen = -1;
    Tweens::Value(2, 4, 1, [&](float v) { seen = v; }).SetEase(Ease::Linear);
    Image* img = e.CreateObject("img")->AddComponent<Image>();
    img->color = {1, 0, 0, 1};
    Tweens::ColorTo(*img, {0, 0, 1, 0.5f}, 1).SetEase(Ease::Linear);
    Transform& t = Obj();
    t.SetLocalPosition({1, 1, 1});
    // The end is an offset from the start here: (1, 1, 1) plus (0, 2, 0) gives (1, 3, 1).
    Tweens::MoveLocal(t, {0, 2, 0}, 1).SetRelative();
    Run(0.5f);
    EXPECT_NEAR(seen, 3, 1e-4f);
    EXPECT_NEAR(img->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(img->color.a, 0.75f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 3, 1));
}
