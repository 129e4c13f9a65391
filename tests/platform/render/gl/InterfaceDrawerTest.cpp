/*
 * Checks how canvases, images, text and immediate-mode GUI calls reach the screen, by drawing a
 * scene offscreen and reading back pixels. The fixture builds canvases and elements in the engine,
 * the test runs a frame, and Draw then paints the result over the camera's picture. One test
 * probes fixed pixels for order, scale, fill and clipping. The other compares whole pictures and
 * the painter's repaint counters, with caching on and off, after one change at a time.
 */
#include <gtest/gtest.h>

#include <functional>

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
        // Both anchors sit on the canvas's bottom left corner, so anchoredPosition counts from
        // there and sizeDelta is the full size, not an addition to a stretched one.
        GameObject* g = e.CreateObject("Element");
        g->transform().SetParent(&canvas->transform(), false);
        auto* r = g->AddComponent<RectTransform>();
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
    // Does not advance the engine, so calling it twice without e.Frame between draws the same
    // scene state. The OnGUI pass runs inside the callback because its calls need the painter
    // between Begin and End.
    RgbaImage Draw() {
        return gl.Draw(e, [&](gl::UiPainter& ui) {
            e.Gui();
            gl::InterfaceDrawer::Draw(e, ui);
        });
    }
    // Device holds static state that would otherwise carry over into the next test.
    void TearDown() override { Device::Reset(); }

    // Declared before gl, so it is destroyed after it: the renderer goes while the engine still
    // exists.
    Engine e;
    GlTestContext gl;
};

class GuiBox : public Behaviour {
  public:
    void OnGUI() override {
        // The group covers pixels 10 to 40 both ways. The texture inside it is 100 wide and would
        // reach 110 unclipped, so a probe at x = 45 tells whether the clip works.
        GUI::BeginGroup({10, 10, 30, 30});
        GUI::DrawTexture({0, 0, 100, 100}, "");  // a plain texture name draws white
        GUI::EndGroup();
    }
};

// A 480 x 320 screen is half the reference: every unit is half a pixel.
TEST_F(InterfaceDrawerTest, CanvasesScaleSortFillAndClip) {
    SR_OPEN_GL(gl, 480, 320);
    GameObject* cam = e.CreateObject("Camera");
    // With a black background, a channel below 10 in the checks means that nothing was drawn
    // there.
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    cam->GetComponent<Camera>()->backgroundColor = Color::Black();
    Canvas* back = MakeCanvas(0);
    Canvas* front = MakeCanvas(5);
    Canvas* hidden = MakeCanvas(9);
    // Added before the red image although it must end up above it, so only sortingOrder, not
    // creation order, can give the expected picture.
    AddImage(front, {480, 320}, {100, 100}, {0, 0, 1, 1});  // on top, in the middle
    AddImage(back, {480, 320}, {300, 100}, {1, 0, 0, 1});   // under it, wider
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
    off->gameObject().AddComponent<Button>()->SetInteractable(false);
    e.CreateObject("Gui")->AddComponent<GuiBox>();
    e.Frame(1.f / 60.f);
    RgbaImage img = Draw();
    // Probes count from the top left, so a point (x, y) in units lands on pixel (x / 2, (640 - y)
    // / 2). The filled image centred on (200, 500) is centred on pixel (100, 70) and spans x from
    // 50 to 150; its half fill ends at 100, between the probes at 60 and 140.
    auto px = [&](int x, int y) { return GlTestContext::At(img, x, y); };

    EXPECT_GT(px(240, 160).b, 200) << "the higher canvas draws on top";
    EXPECT_GT(px(240 - 60, 160).r, 200) << "the lower canvas shows around it";
    EXPECT_LT(px(240 - 80, 160).r, 10) << "300 units wide is 150 pixels";
    EXPECT_GT(px(60, 70).g, 200) << "left half of the filled image";
    EXPECT_LT(px(140, 70).g, 10) << "right half cut by the fill";
    EXPECT_LT(px(400, 270).r + px(400, 270).g, 10) << "a switched-off canvas draws nothing";
    int textPixels = 0;
    // The text's own rectangle: 400 x 80 units around (480, 100) are pixels 140 to 340 across and
    // 250 to 290 down.
    for (int y = 250; y < 290; ++y)
        for (int x = 140; x < 340; ++x) textPixels += px(x, y).Luma() > 128;
    EXPECT_GT(textPixels, 100);
    EXPECT_GT(px(20, 20).Luma(), 200) << "OnGUI texture inside its group";
    int dimmed = px(440, 20).Luma();  // the disabled button: its tint multiplied into the image
    // Full white would give about 255 and a missing image 0; the range accepts only something
    // clearly between.
    EXPECT_GT(dimmed, 60);
    EXPECT_LT(dimmed, 140);
    EXPECT_LT(px(45, 35).Luma(), 10) << "clipped by the group";
}

}  // namespace

namespace {

// The largest difference in any one byte, alpha included; 0 means identical. Both pictures must
// have the same size, since a's length indexes b too.
int MostApart(const RgbaImage& a, const RgbaImage& b) {
    int most = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        most = std::max(most, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return most;
}

// The interface is kept in textures between frames: every kind of change must show in the very
// next frame, exactly as the plain path draws it, and a frame that changes nothing repaints
// nothing.
TEST_F(InterfaceDrawerTest, EachChangeShowsTheNextFrameAndAnUnchangedFrameRepaintsNothing) {
    SR_OPEN_GL(gl, 480, 320);
    GameObject* cam = e.CreateObject("Camera");
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    cam->GetComponent<Camera>()->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    Canvas* canvas = MakeCanvas(0);
    Image* panel = AddImage(canvas, {200, 400}, {240, 160}, {0.9f, 0.5f, 0.1f, 0.8f});
    panel->cornerRadius = 12;
    Image* gauge = AddImage(canvas, {700, 400}, {160, 160}, {0.1f, 0.8f, 0.2f, 1});
    gauge->type = ImageType::Filled;
    gauge->fillAmount = 0.7f;
    auto* clock = Element(canvas, {480, 580}, {300, 60})->AddComponent<Text>();
    clock->text = "1:59";
    clock->fontSize = 40;
    clock->alignment = TextAnchor::MiddleCenter;
    Image* badge = AddImage(canvas, {480, 150}, {80, 80}, Color::White());
    e.Frame(1.f / 60.f);
    gl::UiPainter& ui = gl.renderer->Ui();

    RgbaImage last = Draw();
    // Repaints adds up over draws, so checks compare it with an earlier reading, while
    // RepaintedPixels is expected back at 0 after a draw that repaints nothing.
    const std::uint64_t first = ui.Repaints();
    RgbaImage again = Draw();
    EXPECT_EQ(ui.Repaints(), first) << "nothing changed, nothing repainted";
    EXPECT_EQ(ui.RepaintedPixels(), 0u);
    EXPECT_EQ(MostApart(last, again), 0);

    // A graphic that goes from tiles it had to itself needs no repaint: those tiles are no
    // longer laid over the picture.
    struct Change {
        const char* what;
        bool repaints;
        std::function<void()> apply;
    };
    // Applied in order to one scene, each on top of those before: "shown" needs "hidden" first,
    // and "moved" needs the badge visible again.
    const Change changes[] = {
        {"text", true, [&] { clock->text = "1:58"; }},
        {"colour", true,
         [&] {
             panel->color = {0.2f, 0.4f, 0.9f, 0.8f};
         }},
        {"fill", true, [&] { gauge->fillAmount = 0.35f; }},
        {"hidden", false, [&] { badge->gameObject().SetActive(false); }},
        {"shown", true, [&] { badge->gameObject().SetActive(true); }},
        {"moved", true,
         [&] {
             badge->rectTransform()->anchoredPosition = {300, 150};
         }},
        {"turned", true,
         [&] {
             gauge->transform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"switched off", false, [&] { panel->SetEnabled(false); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        e.Frame(1.f / 60.f);
        // Read just before drawing, so the difference afterwards belongs to this one draw.
        const std::uint64_t before = ui.Repaints();
        RgbaImage kept = Draw();
        EXPECT_EQ(ui.Repaints(), before + (c.repaints ? 1 : 0));
        EXPECT_EQ(ui.RepaintedPixels() > 0, c.repaints);
        EXPECT_LT(ui.RepaintedPixels(), size_t(480 * 320) / 2) << "only the tiles that changed";
        EXPECT_GT(MostApart(kept, last), 40) << "the change shows in this very frame";
        // Draws the same state without the kept textures as a reference. Caching is back on before
        // the next kept draw.
        ui.SetCaching(false);
        RgbaImage plain = Draw();
        ui.SetCaching(true);
        EXPECT_LE(MostApart(kept, plain), 2) << "kept and plain drawing agree";
        // Read after the plain draw, so the next one also shows that switching caching off and on
        // leaves the kept textures usable.
        const std::uint64_t settled = ui.Repaints();
        RgbaImage still = Draw();
        EXPECT_EQ(ui.Repaints(), settled);
        EXPECT_EQ(MostApart(still, kept), 0);
        // The next change is measured against this picture. Against the first one, earlier changes
        // alone could pass the check for a visible difference.
        last = kept;
    }
}

}  // namespace
