/*
 * Builds a small interface in an Engine, draws it offscreen through InterfaceDrawer and checks
 * single pixels of the picture. The fixture's helpers create canvases and elements, the test steps
 * one frame, and Draw then runs the OnGUI pass and the canvas pass inside one painter session.
 * Elements are placed in reference units from the bottom left, while pixels are read from the top
 * left, so a y of 500 units lands on row 320 - 250 = 70.
 */
#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/InterfaceDrawer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace eng;
using testgl::GlTestContext;

namespace {

// Members are destroyed in reverse order, so gl, with its renderer and context, goes before the
// engine whose scene it draws.
struct InterfaceDrawerTest : ::testing::Test {
    Canvas* MakeCanvas(int order) {
        GameObject* g = e.CreateObject("Canvas");
        g->AddComponent<RectTransform>();
        auto* c = g->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // An element by its centre and size in reference units (960 x 640, origin bottom left).
    GameObject* Element(Canvas* canvas, Vector2 centre, Vector2 size) {
        GameObject* g = e.CreateObject("Element");
        g->transform().SetParent(&canvas->transform(), false);
        auto* r = g->AddComponent<RectTransform>();
        // With both anchors on the parent's bottom left corner, anchoredPosition counts from that
        // corner and sizeDelta is the full size instead of a difference from the parent's.
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = centre;
        r->sizeDelta = size;
        return g;
    }
    Image* AddImage(Canvas* canvas, Vector2 centre, Vector2 size, Color c) {
        auto* img = Element(canvas, centre, size)->AddComponent<Image>();
        img->color = c;
        return img;
    }
    RgbaImage Draw() {
        return gl.Draw(e, [&](gl::UiPainter& ui) {
            e.Gui();
            gl::InterfaceDrawer::Draw(e, ui);
        });
    }
    // Device holds its state outside the fixture, so it is reset here to keep one test from
    // affecting the next.
    void TearDown() override { Device::Reset(); }

    Engine e;
    GlTestContext gl;
};

// The group spans pixels 10 to 40 on both axes and the texture inside it would reach 110, so
// whatever shows past 40 has escaped the clip. These are screen pixels, not canvas units.
class GuiBox : public Behaviour {
  public:
    void OnGUI() override {
        GUI::BeginGroup({10, 10, 30, 30});
        GUI::DrawTexture({0, 0, 100, 100}, "");  // a plain texture name draws white
        GUI::EndGroup();
    }
};

// A 480 x 320 screen is half the reference: every unit is half a pixel.
TEST_F(InterfaceDrawerTest, CanvasesScaleSortFillAndClip) {
    SR_OPEN_GL(gl, 480, 320);
    GameObject* cam = e.CreateObject("Camera");
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    // On black, any bright pixel must come from the interface.
    cam->GetComponent<Camera>()->backgroundColor = Color::Black();
    Canvas* back = MakeCanvas(0);
    Canvas* front = MakeCanvas(5);
    // It has the highest order, so if disabling it failed its white image would show at pixel
    // (400, 270).
    Canvas* hidden = MakeCanvas(9);
    AddImage(front, {480, 320}, {100, 100}, {0, 0, 1, 1});  // on top, in the middle
    AddImage(back, {480, 320}, {300, 100}, {1, 0, 0, 1});   // under it, wider
    // In pixels this image spans x 50 to 150 around row 70. Filled to a half it ends at x 100, so
    // the probes at 60 and 140 fall on either side of the cut.
    Image* half = AddImage(back, {200, 500}, {200, 100}, {0, 1, 0, 1});
    half->type = ImageType::Filled;
    half->fillMethod = FillMethod::Horizontal;
    half->fillAmount = 0.5f;
    AddImage(hidden, {800, 100}, {100, 100}, Color::White());
    hidden->SetEnabled(false);
    auto* text = Element(back, {480, 100}, {400, 80})->AddComponent<Text>();
    text->text = "READY";
    text->fontSize = 40;
    text->alignment = TextAnchor::MiddleCenter;
    Image* off = AddImage(back, {880, 600}, {100, 60}, Color::White());
    // The button acts on the Image of its own object. White dimmed by the disabled tint must land
    // between 60 and 140, neither untouched nor gone.
    off->gameObject().AddComponent<Button>()->SetInteractable(false);
    e.CreateObject("Gui")->AddComponent<GuiBox>();
    e.Frame(1.f / 60.f);
    RgbaImage img = Draw();
    auto px = [&](int x, int y) { return GlTestContext::At(img, x, y); };

    EXPECT_GT(px(240, 160).b, 200) << "the higher canvas draws on top";
    EXPECT_GT(px(240 - 60, 160).r, 200) << "the lower canvas shows around it";
    // The red image covers x 165 to 315, so x 160 lies just outside it and x 180 just inside.
    EXPECT_LT(px(240 - 80, 160).r, 10) << "300 units wide is 150 pixels";
    EXPECT_GT(px(60, 70).g, 200) << "left half of the filled image";
    EXPECT_LT(px(140, 70).g, 10) << "right half cut by the fill";
    EXPECT_LT(px(400, 270).r + px(400, 270).g, 10) << "a switched-off canvas draws nothing";
    int textPixels = 0;
    // The text's rectangle in pixels: 200 x 40 around (240, 270). Counting bright pixels avoids
    // depending on exact glyph shapes.
    for (int y = 250; y < 290; ++y)
        for (int x = 140; x < 340; ++x) textPixels += px(x, y).Luma() > 128;
    EXPECT_GT(textPixels, 100);
    EXPECT_GT(px(20, 20).Luma(), 200) << "OnGUI texture inside its group";
    int dimmed = px(440, 20).Luma();  // the disabled button: its tint multiplied into the image
    EXPECT_GT(dimmed, 60);
    EXPECT_LT(dimmed, 140);
    EXPECT_LT(px(45, 35).Luma(), 10) << "clipped by the group";
}

}  // namespace
