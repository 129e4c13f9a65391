// The speedometer and the cab view's overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/packages/vehicle/DrivingCamera.h"
#include "platform/store/Prefs.h"
#include "platform/store/ScopedPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicle/Speedometer.h"
#include "vehicle/cameras/CabViewOverlay.h"

namespace {

// The speed's size is divided by maxSpeed and held to 0..1. The arc fills that share of 270/360,
// and the needle turns from 135 down to -135. At -30 the share is 0.25: fill 0.1875, angle 135 -
// 67.5 = 67.5. The figure is rounded but not capped, so 200 still reads "200", and NaN counts as
// 0.
TEST(SpeedometerTest, FigureArcAndNeedleFollowTheSpeed) {
    eng::ScopedPrefs prefs;
    eng::Engine e;
    auto* s = e.CreateObject("Speedometer")->AddComponent<Speedometer>();
    s->readout = e.CreateObject("Figure")->AddComponent<eng::Text>();
    s->arc = e.CreateObject("Arc")->AddComponent<eng::Image>();
    s->needle = e.CreateObject("Needle");
    s->maxSpeed = 120;
    s->sweep = 270;
    struct Case {
        float kmh;
        const char* text;
        float fill, angle;  // fill of the whole circle; needle turn, counter-clockwise
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : {Case{0, "0", 0, 135}, Case{60, "60", 0.375f, 0}, Case{120, "120", 0.75f, -135},
                          Case{200, "200", 0.75f, -135}, Case{-30, "30", 0.1875f, 67.5f},
                          Case{59.6f, "60", 0.3725f, 0.9f}, Case{nan, "0", 0, 135}}) {
        // The dial gets its speed through this stored value, read in the frame that follows.
        eng::Prefs::SetTransientFloat("CarSpeed", c.kmh);
        e.Frame(0.02f);
        EXPECT_EQ(s->readout->text, c.text) << c.kmh;
        EXPECT_NEAR(float(s->arc->fillAmount), c.fill, 1e-4f) << c.kmh;
        EXPECT_NEAR(s->NeedleAngle(c.kmh), c.angle, 1e-3f) << c.kmh;
    }
    s->maxSpeed = 0;  // a broken dial shows nothing, rather than dividing by zero
    // A speed other than zero, so the empty arc must come from maxSpeed.
    eng::Prefs::SetTransientFloat("CarSpeed", 50);
    e.Frame(0.02f);
    EXPECT_EQ(float(s->arc->fillAmount), 0.f);
}

TEST(CabViewOverlayTest, ShownInTheCabViewOnly) {
    eng::Engine e;
    auto* cam = e.CreateObject("Rig")->AddComponent<eng::DrivingCamera>();
    eng::GameObject* overlay = e.CreateObject("Overlay");
    auto* o = e.CreateObject("Canvas")->AddComponent<CabViewOverlay>();
    o->camera = cam;
    o->overlay = overlay;
    e.Frame(0.02f);
    // The indexes below rely on this order: 2 is the cab and 3 the top view.
    ASSERT_EQ(cam->views.size(), 4u) << "near, far, cab, top";
    EXPECT_FALSE(overlay->ActiveSelf());
    cam->currentView = 2;
    e.Frame(0.02f);
    EXPECT_TRUE(overlay->ActiveSelf());
    // Steps from 2 to 3, so the overlay has to go away again as well as appear.
    cam->NextCameraView();
    e.Frame(0.02f);
    EXPECT_FALSE(overlay->ActiveSelf()) << "the top view";
    cam->currentView = 99;
    e.Frame(0.02f);
    EXPECT_FALSE(overlay->ActiveSelf()) << "an index out of range counts as no cab";
}

}  // namespace
