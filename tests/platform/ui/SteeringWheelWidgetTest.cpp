// The on-screen steering wheel: turned by a drag about its centre, springing back.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/core/Reflection.h"
#include "platform/ui/SteeringWheelWidget.h"

using namespace eng;

namespace {

// Stands for the vehicle package's pedal component.
class WheelListener : public Behaviour {
  public:
    std::vector<float> angles;
    void SetWheelAngle(float a) { angles.push_back(a); }
    static void Describe(Schema<WheelListener>& s) {
        s.Operation("SetWheelAngle", &WheelListener::SetWheelAngle);
    }
};
SR_REGISTER_COMPONENT(WheelListener)

class SteeringWheelWidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Canvas* c = uitest::MakeCanvas(e);
        wheel = uitest::MakeImage(e, c->transform(), "wheel", centre, {200, 200})
                    ->gameObject()
                    .AddComponent<SteeringWheelWidget>();
        wheel->maximumSteeringAngle = 120;
        wheel->returnSpeed = 400;
        listener = e.CreateObject("pedals")->AddComponent<WheelListener>();
        Binding b;
        b.target = &listener->gameObject();
        b.operation = "SetWheelAngle";
        b.argument = Arg(0.f);
        wheel->onAngle.push_back(b);
    }
    void Frame() { e.Frame(0.05f); }
    Engine e;
    Vector2 centre{300, 400};
    SteeringWheelWidget* wheel = nullptr;
    WheelListener* listener = nullptr;
};

}  // namespace

TEST_F(SteeringWheelWidgetTest, TurnsWithTheDragClampsAndSpringsBack) {
    Input::PointerDown(0, centre + Vector2(0, -80));  // top of the wheel
    Frame();
    Input::PointerMove(0, centre + Vector2(80, 0));  // a quarter turn clockwise
    Frame();
    EXPECT_NEAR(wheel->Angle(), 90, 1e-3f);
    EXPECT_NEAR(listener->angles.back(), 90, 1e-3f);
    EXPECT_NEAR(wheel->transform().LocalEulerAngles().z, 270, 1e-2f);  // turned clockwise on screen

    Input::PointerMove(0, centre + Vector2(0, 80));  // another quarter: held at the limit
    Frame();
    EXPECT_NEAR(wheel->Angle(), 120, 1e-3f);

    Input::PointerUp(0, centre + Vector2(0, 80));
    Frame();  // released during this frame's events, then 0.05 s of return
    EXPECT_NEAR(wheel->Angle(), 100, 1e-3f);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(wheel->Angle(), 0);
    EXPECT_EQ(listener->angles.size(), 14u);  // one report every frame
    EXPECT_EQ(listener->angles.back(), 0);
}

TEST_F(SteeringWheelWidgetTest, ReportsNormalizedAndIgnoresASecondFinger) {
    wheel->normalized = true;
    Input::PointerDown(0, centre + Vector2(-80, 0));
    Input::PointerDown(1, centre + Vector2(80, 0));  // the same wheel under another finger
    Frame();
    Input::PointerMove(1, centre + Vector2(0, 80));
    Input::PointerMove(0, centre + Vector2(0, -80));  // left to top: a quarter clockwise
    Frame();
    EXPECT_NEAR(wheel->Angle(), 90, 1e-3f);
    EXPECT_NEAR(listener->angles.back(), 0.75f, 1e-5f);
}
