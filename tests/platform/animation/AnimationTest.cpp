// The legacy animation component: playing, stopping, backwards, events.
#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

#include "AnimTestAssets.h"

using namespace eng;

namespace {

// Checks the legacy player by stepping an engine in frames of 0.02 s and comparing the object's x
// position and the events it received. The main clip moves x from 0 to 10 in one second, so x is
// ten times the clip time and shows where playback stands; the looping clip moves nothing and only
// fires an event. Events reach the probe on the same object by function name.
constexpr float kStep = 0.02f;

// Receives a clip's events.
class AnimProbe : public Behaviour {
  public:
    std::vector<std::string> calls;
    void Mark(std::string s) { calls.push_back(s); }
    void Ping() { calls.push_back("ping"); }
    // Clips name their functions as text, so both operations are registered under exactly the
    // names used in the events.
    static void Describe(Schema<AnimProbe>& s) {
        s.Operation("Mark", &AnimProbe::Mark).Operation("Ping", &AnimProbe::Ping);
    }
};
SR_REGISTER_COMPONENT(AnimProbe)

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Events sit on both ends of the clip as well as in the middle, where one could easily be
        // lost or fired twice.
        animtest::AddClip("Take 001", R"({"tracks": [{"property": "position",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]}]}],
            "events": [{"time": 0, "function": "Mark", "argument": "start"},
                       {"time": 0.5, "function": "Mark", "argument": "half"},
                       {"time": 1, "function": "Mark", "argument": "end"}]})");
        // Spin has no tracks and so no last key to take a length from; it has to state one.
        animtest::AddClip("Spin", R"({"wrapMode": "Loop", "length": 0.5,
            "events": [{"time": 0.25, "function": "Ping"}]})");
        go = e.CreateObject("Passenger");
        probe = go->AddComponent<AnimProbe>();
        anim = go->AddComponent<Animation>();
        anim->playAutomatically = false;
        anim->clip = AssetRef<AnimationClip>("Take 001");
        anim->clips = {AssetRef<AnimationClip>("Spin")};
    }
    // Adding 0.5 rounds to the nearest frame count. Without it, a quotient that float error leaves
    // just below 15 would be cut to 14 frames.
    void Run(float seconds) {
        for (int i = 0, n = int(seconds / kStep + 0.5f); i < n; ++i) e.Frame(kStep);
    }
    float X() const { return go->transform().LocalPosition().x; }
    // Declared before the engine and therefore destroyed after it, so the objects are gone before
    // their clips are cleared.
    animtest::AssetScope scope;
    Engine e;
    GameObject* go = nullptr;
    AnimProbe* probe = nullptr;
    Animation* anim = nullptr;
};

}  // namespace

TEST_F(AnimationTest, PlaysOnceFiresEachEventOnceAndStopsAtTheEnd) {
    ASSERT_TRUE(anim->Play("Take 001"));
    Run(0.5f);
    EXPECT_NEAR(X(), 5, 1e-3f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"start", "half"}));
    Run(0.5f);
    EXPECT_EQ(X(), 10);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->State("Take 001")->time, 0);  // rewound, the last pose stays
    // A state that was rewound but still playing would start again from 0 here and fire "start"
    // once more.
    Run(0.5f);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"start", "half", "end"}));
}

TEST_F(AnimationTest, ANegativeSpeedPlaysBackwardsFromTheEnd) {
    // The drop-off: the boarding clip at speed -1 from its length, so she gets out.
    AnimationState* s = anim->State("Take 001");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Length(), 1);
    s->speed = -1;
    // Playback runs down from 1, so after 0.3 s the clip time is 0.7 and x is 7. The "end" event
    // lies on the starting point and fires first.
    s->time = s->Length();
    anim->Play("Take 001");
    Run(0.3f);
    EXPECT_NEAR(X(), 7, 1e-3f);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"end"});
    Run(0.7f);
    EXPECT_EQ(X(), 0);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"end", "half", "start"}));

    // Without setting the time, a backwards play still starts at the end.
    probe->calls.clear();
    // The speed is still -1, so 0.1 s takes the clip from 1 to 0.9 and x to 9.
    anim->Play("Take 001");
    Run(0.1f);
    EXPECT_NEAR(X(), 9, 1e-3f);
}

TEST_F(AnimationTest, LoopsFireEveryCycleAndPlayReplacesTheOtherClip) {
    anim->Play("Spin");
    // The event at 0.25 in a cycle of 0.5 s comes up at 0.25, 0.75 and 1.25 s, which makes three
    // pings in 1.3 s.
    Run(1.3f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"ping", "ping", "ping"}));
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    anim->Play("Take 001");
    EXPECT_FALSE(anim->IsPlaying("Spin"));
    EXPECT_TRUE(anim->IsPlaying("Take 001"));
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    // No frame ran between Play and Stop, so the position clip never moved the object and x stays
    // 0.
    Run(1);
    EXPECT_EQ(X(), 0);

    LogCapture log;
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(AnimationTest, PlaysTheDefaultClipEachTimeItIsShown) {
    anim->playAutomatically = true;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("Take 001"));
    Run(0.5f);
    go->SetActive(false);
    Run(0.5f);
    EXPECT_NEAR(X(), 5, 1e-3f);  // a hidden object's animation stands still
    go->SetActive(true);         // and starts over when shown again
    // A clip that resumed where it was hidden would now stand at 0.7 s with x at 7; starting over
    // gives 2.
    Run(0.2f);
    EXPECT_NEAR(X(), 2, 1e-3f);
}
