// Pointer presses and clicks on buttons: topmost first, blocked by what lies above.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

using namespace eng;
using uitest::Tap;

namespace {

// Records the operations that bindings call on it.
class UiProbe : public Behaviour {
  public:
    // Kept in call order, so one comparison checks which operations ran, how often and with what
    // argument.
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void HitWith(int n) { calls.push_back("HitWith " + std::to_string(n)); }
    // A binding names its operation by string, so these names must match the ones passed to Bind
    // below.
    static void Describe(Schema<UiProbe>& s) {
        s.Operation("Hit", &UiProbe::Hit).Operation("HitWith", &UiProbe::HitWith);
    }
};
SR_REGISTER_COMPONENT(UiProbe)

Binding Bind(UiProbe* p, const char* op, Arg arg = {}) {
    Binding b;
    // The target is the game object rather than the probe, which leaves the operation to be found
    // by its name.
    b.target = &p->gameObject();
    b.operation = op;
    b.argument = arg;
    return b;
}

class EventSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        canvas = uitest::MakeCanvas(e);
        probe = e.CreateObject("probe")->AddComponent<UiProbe>();
    }
    // The subscriber holds the bare pointer, so the counter must live as long as clicks can
    // arrive. The tests pass locals and click only within their own body.
    Button* Counted(Transform& parent, const char* name, Vector2 at, int* count) {
        Button* b = uitest::MakeButton(e, parent, name, at);
        b->Clicked.Subscribe([count] { ++*count; });
        return b;
    }
    Engine e;
    Canvas* canvas = nullptr;
    UiProbe* probe = nullptr;
};

}  // namespace

TEST_F(EventSystemTest, ClickGoesToTheTopmostButtonOnly) {
    int below = 0, above = 0;
    Counted(canvas->transform(), "below", {200, 200}, &below);
    Button* top = Counted(canvas->transform(), "above", {230, 200}, &above);  // later sibling: drawn on top
    top->onClick.push_back(Bind(probe, "HitWith", 7));

    // Buttons are 100 wide by default, so the lower one spans x 150 to 250 and the upper one 180
    // to 280. The point 220 lies in both, while 160 below lies in the lower one alone.
    Tap(e, {220, 200});  // where both overlap
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"HitWith 7"});

    Tap(e, {160, 200});  // only the lower one is there
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
}

TEST_F(EventSystemTest, WhatLiesAboveBlocksTheButton) {
    int clicks = 0;
    Button* b = Counted(canvas->transform(), "button", {200, 200}, &clicks);
    // A plain image of a canvas sorted above swallows the press.
    Canvas* overlay = uitest::MakeCanvas(e, 5, "Overlay");
    // The cover reaches from 50 to 350 on both axes, over the whole button, and its canvas sorts
    // at 5 against the button's 0.
    Image* cover = uitest::MakeImage(e, overlay->transform(), "cover", {200, 200}, {300, 300});
    Tap(e, {200, 200});
    EXPECT_EQ(clicks, 0);

    cover->raycastTarget = false;  // decoration that lets pointers through
    Tap(e, {200, 200});
    EXPECT_EQ(clicks, 1);

    // A text's or image's own child is part of the button: pressing it clicks the button.
    GameObject* label = e.CreateObject("label");
    label->transform().SetParent(&b->transform(), false);
    label->AddComponent<RectTransform>()->sizeDelta = {20, 20};  // centred on the button
    label->AddComponent<Image>();
    Tap(e, {200, 200});
    EXPECT_EQ(clicks, 2);

    // The garage switches a navigation button off by disabling its image.
    b->gameObject().GetComponent<Image>()->SetEnabled(false);
    // The label goes too, because its own image would still catch the press and pass it to the
    // button, as the step before showed.
    label->SetActive(false);
    Tap(e, {200, 200});
    EXPECT_EQ(clicks, 2);
}

// Both buttons lie on the same spot, so a sum of zero shows two things at once: the upper one
// refused the click and the lower one did not receive it instead.
TEST_F(EventSystemTest, NotInteractableTakesNothingButStillBlocks) {
    int below = 0, above = 0;
    Counted(canvas->transform(), "below", {200, 200}, &below);
    Button* top = Counted(canvas->transform(), "above", {200, 200}, &above);
    top->interactable = false;
    Tap(e, {200, 200});
    EXPECT_EQ(above + below, 0);
    // Click can also be called without a pointer. It returns whether the click was taken, and
    // obeys the same interactable flag.
    EXPECT_FALSE(top->Click());
    top->interactable = true;
    EXPECT_TRUE(top->Click());
    EXPECT_EQ(above, 1);
}

TEST_F(EventSystemTest, ReleaseElsewhereIsNoClick) {
    int a = 0, b = 0;
    Counted(canvas->transform(), "a", {200, 200}, &a);
    Counted(canvas->transform(), "b", {600, 200}, &b);
    // A frame follows each pointer step, so press, move and release are handled separately. The
    // release lands on the second button, which was never pressed.
    Input::PointerDown(0, {200, 200});
    e.Frame(1.f / 60);
    Input::PointerMove(0, {600, 200});
    e.Frame(1.f / 60);
    Input::PointerUp(0, {600, 200});
    e.Frame(1.f / 60);
    EXPECT_EQ(a + b, 0);
    // Down and up within one frame is a click.
    Input::PointerDown(1, {600, 200});
    // Both steps are queued before the frame runs, so a short tap must not be lost when frames are
    // slow.
    Input::PointerUp(1, {600, 200});
    e.Frame(1.f / 60);
    EXPECT_EQ(b, 1);
}

TEST_F(EventSystemTest, HeldControlsReportPressAndReleasePerFinger) {
    Button* pedal = uitest::MakeButton(e, canvas->transform(), "pedal", {800, 500});
    Button* brake = uitest::MakeButton(e, canvas->transform(), "brake", {150, 500});
    pedal->onPointerDown.push_back(Bind(probe, "HitWith", 1));
    pedal->onPointerUp.push_back(Bind(probe, "HitWith", 0));

    // Two pointer ids are held at once. Each button follows the finger that pressed it, so lifting
    // finger 4 later frees the brake and leaves the pedal down.
    Input::PointerDown(3, {800, 500});
    Input::PointerDown(4, {150, 500});
    e.Frame(1.f / 60);
    EXPECT_TRUE(pedal->IsPressed());
    EXPECT_TRUE(brake->IsPressed());
    // The brake has no bindings, so its press shows in IsPressed but not in the probe's calls.
    EXPECT_EQ(probe->calls, std::vector<std::string>{"HitWith 1"});

    Input::PointerMove(3, {700, 300});  // sliding off keeps the pedal down
    Input::PointerUp(4, {150, 500});
    e.Frame(1.f / 60);
    EXPECT_TRUE(pedal->IsPressed());
    EXPECT_FALSE(brake->IsPressed());

    // The pedal covers x 750 to 850 and y 475 to 525, so this release falls outside it and must
    // still reach it.
    Input::PointerUp(3, {700, 300});
    e.Frame(1.f / 60);
    EXPECT_FALSE(pedal->IsPressed());
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"HitWith 1", "HitWith 0"}));
}

TEST_F(EventSystemTest, AHiddenButtonForgetsItsPressAndABindingToAMissingOperationLogs) {
    Button* b = uitest::MakeButton(e, canvas->transform(), "b", {200, 200});
    b->onClick.push_back(Bind(probe, "NoSuchOperation"));
    Input::PointerDown(0, {200, 200});
    e.Frame(1.f / 60);
    EXPECT_TRUE(b->IsPressed());
    // The press is dropped inside SetActive: no frame runs before the next check.
    b->gameObject().SetActive(false);
    EXPECT_FALSE(b->IsPressed());
    b->gameObject().SetActive(true);
    Input::PointerUp(0, {200, 200});
    e.Frame(1.f / 60);
    EXPECT_FALSE(b->IsPressed());

    // The capture begins only now, so the logged name must come from this complete tap and not
    // from the interrupted press above.
    LogCapture log;
    Tap(e, {200, 200});
    EXPECT_TRUE(log.Contains("NoSuchOperation"));
    EXPECT_TRUE(probe->calls.empty());
}
