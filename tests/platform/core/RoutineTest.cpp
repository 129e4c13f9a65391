// Timed routines and delayed calls.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

using namespace eng;

namespace {

// Steps an Engine through timed waits and delayed calls and checks what ran and when. Routines on
// Timer append to marks around each wait, while delayed calls reach Tick by name and count in
// ticks. The fixture registers Timer and attaches one to an object before each test; Run then
// plays a stretch of time in equal frames. Tests start routines, step time and compare the marks,
// and several also check that the engine's routine count returns to zero.
class Timer : public Behaviour {
  public:
    std::vector<std::string> marks;
    int ticks = 0;
    bool ready = false;

    // The mark is taken by value so that the suspended routine owns its copy; a reference to the
    // caller's temporary string would dangle by the time the wait ends.
    Routine Wait(double s, std::string mark) {
        co_await Seconds(s);
        marks.push_back(mark);
    }
    Routine WaitReal(double s) {
        co_await RealSeconds(s);
        marks.push_back("real");
    }
    Routine Frames() {
        marks.push_back("f0");
        co_await NextFrame();
        marks.push_back("f1");
        co_await NextFrame();
        marks.push_back("f2");
    }
    Routine WaitReady() {
        co_await Until([this] { return ready; });
        marks.push_back("ready");
    }
    Routine Outer() {
        marks.push_back("outer-start");
        // Waits for the whole inner routine, so "outer-end" can come only after "inner".
        co_await Wait(1, "inner");
        marks.push_back("outer-end");
    }
    Routine DeactivateSelf() {
        co_await Seconds(0.1);
        gameObject().SetActive(false);
        marks.push_back("after-deactivate");  // the routine runs on until it next waits
        co_await Seconds(0.1);
        marks.push_back("never");
    }
    void Tick() { ++ticks; }
    static void Describe(Schema<Timer>& s) { s.Operation("Tick", &Timer::Tick); }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterComponent<Timer>("Timer");
        go = e.CreateObject("timer");
        t = go->AddComponent<Timer>();
    }
    void Run(float seconds, float dt = 0.1f) {
        // The small margin keeps rounding in the summed steps from adding a frame. Run(1.2f) is 12
        // frames of 0.1 s; a part step rounds up, so 3.05 s plays 31 frames.
        for (float s = 0; s < seconds - 1e-4f; s += dt) e.Frame(dt);
    }
    Engine e;
    GameObject* go = nullptr;
    Timer* t = nullptr;
};

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScale) {
    // Frames of 0.5 s real time; the wait is 1 s of game time.
    struct Case {
        float scale;
        int frames;
        bool done;
    } cases[] = {{1, 1, false}, {1, 2, true}, {0.01f, 199, false}, {0.01f, 200, true}, {0, 2000, false}};
    for (const Case& c : cases) {
        // A fresh engine per row, so no routine or elapsed time carries over from the row before.
        Engine local;
        GameObject* g = local.CreateObject("g");
        auto* timer = g->AddComponent<Timer>();
        Time::SetTimeScale(c.scale);
        timer->StartCoroutine(timer->Wait(1, "done"));
        for (int f = 0; f < c.frames; ++f) local.Frame(0.5f);
        EXPECT_EQ(!timer->marks.empty(), c.done) << "scale " << c.scale << " after " << c.frames << " frames";
    }
}

TEST_F(RoutineTest, RealTimeWaitsIgnoreTheTimeScale) {
    Time::SetTimeScale(0);
    t->StartCoroutine(t->WaitReal(1));
    t->StartCoroutine(t->Wait(1, "scaled"));
    Run(1.2f);
    EXPECT_EQ(t->marks, std::vector<std::string>{"real"});
}

TEST_F(RoutineTest, ResumeInOrderOfExpiryThenStartOrder) {
    t->StartCoroutine(t->Wait(0.3, "b"));
    t->StartCoroutine(t->Wait(0.1, "a"));
    t->StartCoroutine(t->Wait(0.3, "c"));
    // The first frame of 0.5 s passes all three deadlines. The routine due at 0.1 goes first
    // although it was started second; the two due at 0.3 keep their start order.
    Run(1.0f, 0.5f);  // all expire within the same frame
    EXPECT_EQ(t->marks, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(RoutineTest, NextFrameUntilAndNestedRoutines) {
    t->StartCoroutine(t->Frames());
    EXPECT_EQ(t->marks, std::vector<std::string>{"f0"}) << "runs at once up to its first wait";
    e.Frame(0.02f);
    e.Frame(0.02f);
    EXPECT_EQ(t->marks.back(), "f2");

    t->marks.clear();
    t->StartCoroutine(t->WaitReady());
    // The condition is false through five frames, then one frame after it turns true is enough to
    // resume.
    Run(0.5f);
    EXPECT_TRUE(t->marks.empty());
    t->ready = true;
    e.Frame(0.02f);
    EXPECT_EQ(t->marks, std::vector<std::string>{"ready"});

    t->marks.clear();
    t->StartCoroutine(t->Outer());
    Run(1.1f);
    EXPECT_EQ(t->marks, (std::vector<std::string>{"outer-start", "inner", "outer-end"}));
    // Finished routines must leave the count, the nested one included.
    EXPECT_EQ(e.RoutineCount(), 0u);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesButDisablingDoesNot) {
    t->StartCoroutine(t->Wait(1, "kept"));
    t->SetEnabled(false);
    Run(1.2f);
    EXPECT_EQ(t->marks, std::vector<std::string>{"kept"});

    t->marks.clear();
    t->StartCoroutine(t->Wait(1, "ended"));
    // Off and on again with no frame between: the routine ends at the deactivation itself, and
    // reactivating does not revive it.
    go->SetActive(false);
    go->SetActive(true);
    Run(1.2f);
    EXPECT_TRUE(t->marks.empty());
    EXPECT_EQ(e.RoutineCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    t->StartCoroutine(t->DeactivateSelf());
    Run(1.0f);
    EXPECT_EQ(t->marks, std::vector<std::string>{"after-deactivate"});
    EXPECT_EQ(e.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    go->SetActive(false);
    LogCapture log;
    // An id of 0 means the routine was not started.
    EXPECT_EQ(t->StartCoroutine(t->Wait(0.1, "x")), 0u);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, DestroyEndsRoutinesAndDelayedCalls) {
    t->StartCoroutine(t->Wait(1, "x"));
    t->Invoke("Tick", 1);
    e.Destroy(go);
    // Destroy takes effect at the end of a frame, so one must run before the count is checked.
    e.Frame(0.02f);
    EXPECT_EQ(e.RoutineCount(), 0u);
    Run(2);  // nothing left to touch the freed timer
}

TEST_F(RoutineTest, DelayedCallsSurviveDeactivationAndCancel) {
    t->Invoke("Tick", 0.5f);
    t->InvokeRepeating("Tick", 1.0f, 1.0f);
    go->SetActive(false);
    Run(3.05f);
    // The single call fires at 0.5 s and the repeating one at 1, 2 and 3 s, all while the object
    // is inactive.
    EXPECT_EQ(t->ticks, 1 + 3);
    EXPECT_TRUE(t->IsInvoking("Tick"));
    t->CancelInvoke("Tick");
    EXPECT_FALSE(t->IsInvoking("Tick"));
    Run(2);
    EXPECT_EQ(t->ticks, 4);
}

TEST_F(RoutineTest, UnknownOperationNamesLogOneLineAndDoNothing) {
    LogCapture log;
    t->Invoke("Tock", 0.1f);
    EXPECT_FALSE(t->Call("Tock"));
    EXPECT_FALSE(t->Call("Tick", Arg(3)));  // takes no argument
    // All three lines are there before any frame runs, so Invoke reports an unknown name when it
    // is asked, not when the delay expires.
    EXPECT_EQ(log.Lines().size(), 3u);
    Run(0.5f);
    EXPECT_EQ(t->ticks, 0);
    EXPECT_TRUE(t->Call("Tick"));
    EXPECT_EQ(t->ticks, 1);
}

TEST_F(RoutineTest, EventsRaiseToCurrentSubscribers) {
    Event<> ev;
    int a = 0, b = 0;
    Event<>::Token tb = 0;
    // The lambda holds tb by reference, so it sees the token assigned after this subscription. It
    // runs first and drops the second handler before its turn, which leaves b at 0; the second
    // raise drops the same token again without effect.
    ev.Subscribe([&] {
        ++a;
        ev.Unsubscribe(tb);  // a handler may drop another mid-raise
    });
    tb = ev.Subscribe([&] { ++b; });
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(ev.Count(), 1u);
}

}  // namespace
