// The game played by touch alone, as a phone player does: SDL finger events at the places the
// buttons are drawn, from the first start to level 1's Next, with two fingers at once on the
// pedal and the steering buttons while driving.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/SdlInput.h"
#include "level/GameplayScript.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/QualitySettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/RectTransform.h"
#include "services/CustomAnalytics.h"
#include "support/GameServices.h"

namespace {

constexpr int kW = 960, kH = 640;

class TouchPlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Input::Reset();
        eng::Application::ResetQuit();
        test_support::ResetGameServices();
        eng::QualitySettings::ResetToDefault();
        eng::Device::SetScreenSize(kW, kH);
        input.SetScale(kW, kH, kW, kH);
    }
    void TearDown() override {
        eng::Input::Reset();
        CustomAnalytics::analyticsReady = false;
    }

    void Frame() {
        e.Frame(0.02f);
        eng::Input::EndFrame();
    }
    void Finger(Uint32 type, SDL_FingerID id, eng::Vector2 at) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = at.x / kW;
        ev.tfinger.y = at.y / kH;
        input.Handle(ev);
    }
    static eng::Vector2 CentreOf(eng::Button& b) {
        return b.gameObject().GetComponent<eng::RectTransform>()->ScreenRect().Center();
    }
    // A tap on the middle of the reachable button bound to the operation, once one shows
    // within the time; false when none did.
    bool TapWhenShown(const std::string& op, double seconds = 10) {
        for (int i = 0; i < int(seconds / 0.02); ++i) {
            if (eng::Button* b = eng::Navigation::FindByOperation({op})) {
                const eng::Vector2 at = CentreOf(*b);
                Finger(SDL_FINGERDOWN, 1, at);
                Frame();
                Finger(SDL_FINGERUP, 1, at);
                Frame();
                return true;
            }
            Frame();
        }
        return false;
    }
    // A finger held on a button (by its press operation), or lifted when op is empty.
    void Hold(SDL_FingerID finger, std::string& held, const std::string& op) {
        if (held == op) return;
        if (!held.empty()) Finger(SDL_FINGERUP, finger, {1, 1});
        held = op;
        if (op.empty()) return;
        if (eng::Button* b = Pressing(op))
            Finger(SDL_FINGERDOWN, finger, CentreOf(*b));
        else
            ADD_FAILURE() << "no " << op << " on screen";
    }
    // The reachable button whose press calls the operation (pedals act on press, not click).
    static eng::Button* Pressing(const std::string& op) {
        for (eng::Button* b : eng::Navigation::ReachableButtons())
            for (auto& binding : b->onPointerDown)
                if (binding.operation == op) return b;
        return nullptr;
    }

    eng::ScopedPrefs prefs;
    eng::Engine e;
    app::SdlInput input;
};

}  // namespace

TEST_F(TouchPlayTest, FromTheFirstStartToLevelOnesNextByTouchAlone) {
    ASSERT_TRUE(e.Get<eng::SceneManager>().LoadSceneNow("Splash"));
    for (int i = 0; i < 50; ++i) Frame();
    Finger(SDL_FINGERDOWN, 1, {480, 320});  // a tap skips the brand video
    Frame();
    Finger(SDL_FINGERUP, 1, {480, 320});
    ASSERT_TRUE(TapWhenShown("Yes", 15)) << "the consent prompt";
    for (int i = 0; i < 20 * 50 && e.Get<eng::SceneManager>().ActiveSceneName() != "MainMenu"; ++i) Frame();
    for (int i = 0; i < 3 * 50; ++i) Frame();  // the first start's daily bonus comes up
    ASSERT_TRUE(TapWhenShown("DailyBonusToggle")) << "and is closed";
    ASSERT_TRUE(TapWhenShown("PlayButtonClicked"));
    ASSERT_TRUE(TapWhenShown("LevelButtonClicked"));
    ASSERT_TRUE(TapWhenShown("SelectButtonClicked"));
    ASSERT_TRUE(TapWhenShown("okButtonClicked", 30)) << "the mission dialog";
    ASSERT_TRUE(TapWhenShown("StartEngine"));
    GameplayScript& gs = *GameplayScript::gsh;
    ASSERT_EQ(gs.levelNumber, 1);

    // Drive: one finger on the throttle or the brake, the other on left or right, following
    // the level's route as a player follows the guidance.
    eng::Transform* route = nullptr;
    for (auto& l : gs.levels)
        if (l && l->ActiveInHierarchy()) route = l->transform().Find("Route");
    ASSERT_TRUE(route && route->ChildCount() > 0);
    std::string pedal, steer;
    int waypoint = 0, both = 0;
    const int last = route->ChildCount() - 1;
    for (int i = 0; i < 60 * 50 && !eng::Navigation::FindByOperation({"NextButtonClicked"}); ++i) {
        eng::GameObject* bus = gs.BUS.Get();
        ASSERT_NE(bus, nullptr);
        const eng::Vector3 pos = bus->transform().Position();
        auto flat = [](eng::Vector3 v) { return eng::Vector3(v.x, 0, v.z); };
        eng::Vector3 target = route->GetChild(waypoint)->Position();
        while (waypoint < last && glm::length(flat(target - pos)) < 9.f)
            target = route->GetChild(++waypoint)->Position();
        const eng::Vector3 local = bus->transform().InverseTransformDirection(flat(target - pos));
        const float bearing = std::atan2(local.x, local.z) * 57.2958f;
        const float distance = glm::length(flat(target - pos));
        const float speed = glm::length(bus->GetComponent<eng::Rigidbody>()->Velocity()) * 3.6f;
        float wanted = std::fabs(bearing) > 20 ? 15.f : 28.f;
        if (waypoint == last) wanted = std::min(wanted, std::max(0.f, (distance - 1.5f) * 2.f));
        if (!Pressing("ThrottleDown") && pedal.empty()) {
            Frame();  // a dialog is up: wait for it
            continue;
        }
        Hold(1, pedal, speed < wanted - 1 ? "ThrottleDown" : speed > wanted + 3 ? "BrakeDown" : "");
        Hold(2, steer, bearing > 6 ? "RightDown" : bearing < -6 ? "LeftDown" : "");
        if (!pedal.empty() && !steer.empty()) ++both;
        Frame();
    }
    Hold(1, pedal, "");
    Hold(2, steer, "");
    EXPECT_GT(both, 10) << "steered and drove with two fingers at once";
    ASSERT_TRUE(TapWhenShown("NextButtonClicked", 10)) << "level 1 complete";
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_GE(eng::Prefs::GetInt("CurrentLevel", 0), 2);
}
