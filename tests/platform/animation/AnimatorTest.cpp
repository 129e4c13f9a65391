// Animator state machines: parameters, transitions, the current state's name.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include "AnimTestAssets.h"

using namespace eng;

namespace {

// Seconds of game time per frame. The times and poses the tests expect follow from whole numbers
// of these steps.
constexpr float kStep = 0.02f;

// Each test gets a fresh engine and the same two controllers. CutScene moves on by exit times
// alone, while SlidingMenu needs parameters to leave its Idle state.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clip moves z from 0 to 20 in one second, so z is 20 times the clip time: 0.98 s
        // gives 19.6.
        animtest::AddClip("SwitchDrive", R"({"tracks": [{"property": "position",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 20]}]}]})");
        animtest::AddClip(
            "MenuIn",
            R"({"tracks": [{"property": "position", "keys": [{"time": 0, "value": [-300, 0, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]})");
        animtest::AddClip(
            "MenuOut",
            R"({"tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [-300, 0, 0]}]}]})");
        // No default state is named, and the tests find the animator in Wait, the first one
        // listed. Wait has no clip, yet its exit time of 0.5 still passes after half a second of
        // frames.
        animtest::AddController("CutScene", R"({
            "states": [{"name": "Wait"}, {"name": "Drive", "clip": "SwitchDrive"}, {"name": "End"}],
            "transitions": [{"from": "Wait", "to": "Drive", "hasExitTime": true, "exitTime": 0.5},
                            {"from": "Drive", "to": "End", "hasExitTime": true, "exitTime": 1}]})");
        // Idle is listed third, so defaultState is what makes it the start. In and Out each need
        // two conditions at once, one flag on and the other off; setting just one of the two flags
        // is not enough to swap them.
        animtest::AddController("SlidingMenu", R"({
            "parameters": [{"name": "IsInAnim", "type": "Bool"}, {"name": "IsOutAnim", "type": "Bool"},
                           {"name": "start", "type": "Trigger"}, {"name": "level", "type": "Int", "default": 1}],
            "defaultState": "Idle",
            "states": [{"name": "In", "clip": "MenuIn"}, {"name": "Out", "clip": "MenuOut"}, {"name": "Idle"},
                       {"name": "Pulse"}, {"name": "Level3"}],
            "transitions": [
              {"from": "Any", "to": "Pulse", "conditions": [{"parameter": "start", "mode": "If"}]},
              {"from": "Idle", "to": "In", "conditions": [{"parameter": "IsInAnim", "mode": "If"}]},
              {"from": "Idle", "to": "Level3", "conditions": [{"parameter": "level", "mode": "Equals", "threshold": 3}]},
              {"from": "Pulse", "to": "Idle", "hasExitTime": true, "exitTime": 0.1},
              {"from": "In", "to": "Out", "conditions": [{"parameter": "IsOutAnim", "mode": "If"},
                                                         {"parameter": "IsInAnim", "mode": "IfNot"}]},
              {"from": "Out", "to": "In", "conditions": [{"parameter": "IsInAnim", "mode": "If"},
                                                         {"parameter": "IsOutAnim", "mode": "IfNot"}]}]})");
    }
    // Returns an animator that is already in its first state: callers read CurrentStateName
    // without running a frame first.
    Animator* Make(const char* name, const char* controller) {
        GameObject* g = e.CreateObject(name);
        auto* a = g->AddComponent<Animator>();
        a->controller = AssetRef<AnimatorController>(controller);
        a->SetEnabled(false);
        a->SetEnabled(true);  // as a scene load would: the controller is set before it wakes
        return a;
    }
    // Adding 0.5 rounds to the nearest frame count. Without it a quotient such as 0.98 / 0.02
    // could land just under 49 and lose a frame in the cast to int.
    void Run(float seconds) {
        for (int i = 0, n = int(seconds / kStep + 0.5f); i < n; ++i) e.Frame(kStep);
    }
    // Declared before the engine, so it is built first and destroyed last, after the engine's
    // objects are gone.
    animtest::AssetScope scope;
    Engine e;
};

}  // namespace

TEST_F(AnimatorTest, ACutSceneReachesItsEndStateOnTheFrameItsExitTimePasses) {
    Animator* a = Make("FakeCar", "CutScene");
    a->SetEnabled(false);  // switched off in the scene until the cut-scene starts
    // Three seconds would be far beyond Wait's exit time, so still being in Wait shows that no
    // time was counted while disabled.
    Run(3);
    EXPECT_TRUE(a->IsInState("Wait"));
    a->SetEnabled(true);
    // 25 frames make exactly 0.5 s, and the change to Drive must happen on the last of them, not
    // one frame later.
    Run(0.5f);
    EXPECT_EQ(a->CurrentStateName(), "Drive");
    // 49 frames of Drive give 0.98 * 20 = 19.6. This only fits if Drive's clip starts at zero on
    // the frame that enters it.
    Run(0.98f);
    EXPECT_FALSE(a->IsInState("End"));
    EXPECT_NEAR(a->transform().LocalPosition().z, 19.6f, 1e-3f);
    // The 50th frame brings the clip to 1.0 s. Its final pose has to be written before the state
    // changes to End, which has no clip to move the object any further.
    e.Frame(kStep);
    EXPECT_TRUE(a->IsInState("End"));
    EXPECT_EQ(a->transform().LocalPosition().z, 20);  // the clip's last pose
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndTriggersAreUsedUp) {
    Animator* menu = Make("sliding_menu", "SlidingMenu");
    EXPECT_EQ(menu->CurrentStateName(), "Idle");
    // Setting a parameter only stores it; the transition is taken by the next frame.
    menu->SetBool("IsInAnim", true);
    e.Frame(kStep);
    EXPECT_TRUE(menu->IsInState("In"));
    // Play_Sliding_menu_anim: IsInAnim false, IsOutAnim true.
    menu->SetBool("IsInAnim", false);
    // Both flags must have changed before the frame, because In to Out asks for IsOutAnim on and
    // IsInAnim off.
    menu->SetBool("IsOutAnim", true);
    e.Frame(kStep);
    EXPECT_TRUE(menu->IsInState("Out"));
    // 25 frames play MenuOut to its last key at 0.5 s, x = -300. The state stays Out, since
    // IsInAnim is still off.
    Run(0.5f);
    EXPECT_EQ(menu->transform().LocalPosition().x, -300);
    // A bool keeps its value after the transition that used it, unlike the trigger below.
    EXPECT_TRUE(menu->GetBool("IsOutAnim"));

    // An any-state trigger fires once and is used up.
    menu->SetTrigger("start");
    e.Frame(kStep);
    EXPECT_TRUE(menu->IsInState("Pulse"));
    // GetBool can read a trigger too. Were it still set, the any-state transition could fire again
    // and Pulse would not settle back into Idle.
    EXPECT_FALSE(menu->GetBool("start"));
    // Ten frames, twice Pulse's exit time of 0.1 s. Idle then holds, as IsInAnim is off and level
    // is still at its default of 1.
    Run(0.2f);
    EXPECT_TRUE(menu->IsInState("Idle"));
    // Matches the Equals threshold of 3, so the next frame leaves Idle for Level3.
    menu->SetInteger("level", 3);
    e.Frame(kStep);
    EXPECT_TRUE(menu->IsInState("Level3"));
}

TEST_F(AnimatorTest, ASwitchedOffAnimatorStandsStillAndStartsOverWhenSwitchedOn) {
    Animator* a = Make("FakeCar", "CutScene");
    // 0.5 s in Wait plus 0.2 s in Drive, so the object is on the move, at a z of about 4, when it
    // is switched off.
    Run(0.7f);
    EXPECT_TRUE(a->IsInState("Drive"));
    float z = a->transform().LocalPosition().z;
    // Disabling freezes both the pose and the state name; going back to the first state happens on
    // enabling, at once and without a frame.
    a->SetEnabled(false);
    Run(2);
    EXPECT_EQ(a->transform().LocalPosition().z, z);
    EXPECT_TRUE(a->IsInState("Drive"));
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsInState("Wait"));

    a->keepStateOnDisable = true;
    // The animator restarted in Wait above, so it needs the same 0.7 s to be in Drive again.
    Run(0.7f);
    // Hiding the object disables the animator as well, and with keepStateOnDisable set it comes
    // back in Drive instead of Wait.
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    EXPECT_TRUE(a->IsInState("Drive"));
}

// Parameter names are case-sensitive and each setter accepts its own type. A wrong call logs the
// name and changes nothing, which the last check confirms by finding the real bool still false.
TEST_F(AnimatorTest, UnknownOrMistypedParametersAreReported) {
    Animator* a = Make("menu", "SlidingMenu");
    LogCapture log;
    a->SetBool("isInAnim", true);  // wrong case
    a->SetFloat("IsInAnim", 1);    // a bool
    EXPECT_TRUE(log.Contains("'isInAnim' does not exist"));
    EXPECT_TRUE(log.Contains("'IsInAnim' is not a float"));
    EXPECT_FALSE(a->GetBool("IsInAnim"));
}

// Parse returns false and fills in the error text. The cases cover no states, an unknown target, a
// transition with nothing to trigger it, a condition mode that does not suit a number, an unknown
// clip and an unknown default state.
TEST_F(AnimatorTest, BrokenControllersAreRefusedWithWhereAndWhy) {
    struct Case {
        const char* json;
        // A part of the expected error text, not the whole message.
        const char* mentions;
    } cases[] = {
        {R"({"states": []})", "states"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]})",
         "transitions[0].to: unknown state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "needs a condition or an exit time"},
        {R"({"parameters": [{"name": "x", "type": "Float"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "x", "mode": "If"}]}]})",
         "a number takes"},
        {R"({"states": [{"name": "A", "clip": "NoSuchClip"}]})", "unknown animation clip 'NoSuchClip'"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(AnimatorController::Parse("Broken", c.json, error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}
