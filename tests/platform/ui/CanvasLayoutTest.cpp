// Canvas scaling and rectangle layout against the 960 x 640 reference resolution.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace eng;

namespace {

class CanvasLayoutTest : public ::testing::Test {
  protected:
    // The screen size is shared by all tests, and some rely on 960 x 640 without setting it.
    void TearDown() override { Device::SetScreenSize(960, 640); }
    Canvas* MakeCanvas() {
        GameObject* g = e.CreateObject("Canvas");
        g->AddComponent<RectTransform>();
        return g->AddComponent<Canvas>();
    }
    // Builds a child rectangle from its layout values. Where the two anchors coincide, size is the
    // element's size; where they differ, it is added to the span between them, so a negative size
    // leaves a margin.
    RectTransform* Element(Transform& parent, Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 pos,
                           Vector2 size) {
        GameObject* g = e.CreateObject("el");
        g->transform().SetParent(&parent, false);
        auto* r = g->AddComponent<RectTransform>();
        r->anchorMin = aMin;
        r->anchorMax = aMax;
        r->pivot = pivot;
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        return r;
    }
    Engine e;
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

}  // namespace

TEST_F(CanvasLayoutTest, ScaleFollowsWidthHeightOrTheirMean) {
    Canvas* c = MakeCanvas();
    // For 1920 x 1080 the width ratio is 1920 / 960 = 2 and the height ratio 1080 / 640 = 1.6875.
    // Match 0 takes the first, match 1 the second, and 0.5 their geometric mean, about 1.837.
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {960, 640, 0.5f, 1},
        {1920, 1280, 0.5f, 2},
        {1920, 1080, 0.5f, std::sqrt(2.f * 1080.f / 640.f)},
        {1920, 1080, 0.f, 2},
        {1920, 1080, 1.f, 1080.f / 640.f},
        {1920, 1080, 7.f, 1080.f / 640.f},  // out of range: clamped to 1
    };
    for (const Case& k : cases) {
        Device::SetScreenSize(k.w, k.h);
        c->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->ScaleFactor(), k.scale, 1e-4f) << k.w << "x" << k.h << " match " << k.match;
        // The canvas size times the scale must give back the screen width, whichever side decided
        // the scale.
        EXPECT_NEAR(c->Size().x * k.scale, float(k.w), 1e-2f);
    }
    c->referenceResolution = {0, -5};  // a broken reference falls back to 960 x 640
    c->matchWidthOrHeight = 0.5f;
    Device::SetScreenSize(1920, 1280);
    EXPECT_NEAR(c->ScaleFactor(), 2, 1e-5f);
}

TEST_F(CanvasLayoutTest, AnchorsPivotAndSizeResolveInReferenceUnitsAndPixels) {
    Device::SetScreenSize(1920, 1280);  // scale 2, canvas 960 x 640
    Canvas* c = MakeCanvas();
    // Top right corner, 10 units in.
    RectTransform* badge = Element(c->transform(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    // The pivot lies at (960 - 10, 640 - 10) = (950, 630), and the 100 x 50 box extends left and
    // down from it to (850, 580).
    ExpectRect(badge->CanvasRect(), 850, 580, 100, 50);
    // Canvas y runs up and screen y runs down. The top edge at 630 is 10 units below the canvas
    // top, which is 20 pixels at scale 2.
    ExpectRect(badge->ScreenRect(), 1700, 20, 200, 100);
    // Stretched over the canvas with a 20 unit margin.
    RectTransform* panel = Element(c->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    // The anchors span the whole canvas, so the size is 960 - 40 by 640 - 40, centred.
    ExpectRect(panel->CanvasRect(), 20, 20, 920, 600);
    // A child centred in the panel's top half.
    RectTransform* title = Element(panel->transform(), {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(title->CanvasRect(), 20, 320, 920, 300);
    // Pixel y 300 is canvas y 640 - 150 = 490, inside 320 to 620. Pixel y 700 is 290, which is in
    // the panel but below the title.
    EXPECT_TRUE(title->ContainsScreenPoint({960, 300}));
    EXPECT_FALSE(title->ContainsScreenPoint({960, 700}));
}

TEST_F(CanvasLayoutTest, RotationAndScaleOfTheTransformApplyAboutThePivotAndToChildren) {
    Canvas* c = MakeCanvas();  // 960 x 640 screen: one pixel per unit
    RectTransform* bar = Element(c->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20});
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    // The 200 x 20 bar turns about its centre at (480, 320) and becomes 20 wide and 200 high, so
    // its corner is at (470, 220).
    ExpectRect(bar->CanvasRect(), 470, 220, 20, 200);
    EXPECT_TRUE(bar->ContainsScreenPoint({480, 250}));   // above the centre: inside once upright
    EXPECT_FALSE(bar->ContainsScreenPoint({560, 320}));  // where the unturned bar would be
    bar->transform().SetLocalEulerAngles({0, 0, 0});
    bar->transform().SetLocalScale({2, 2, 1});
    RectTransform* tip = Element(bar->transform(), {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // Scaled by 2, the bar is 400 wide and its right edge lies at 480 + 200 = 680. The tip is
    // centred there, and the inherited scale turns its 10 x 10 into 20 x 20.
    ExpectRect(tip->CanvasRect(), 680 - 10, 320 - 10, 20, 20);
}
