// The interface skin drawn offscreen: rounded corners and borders, a button's pressed and
// disabled looks, and a label of two lines centred on its button. The screen is the 960 x 640
// reference, so one unit is one pixel (origin bottom left in units, top left in pixels).
#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/InterfaceDrawer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace eng;
using testgl::GlTestContext;
using testgl::Pixel;

namespace {

struct SkinTest : ::testing::Test {
    void SetUp() override {
        GameObject* cam = e.CreateObject("Camera");
        cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
        cam->GetComponent<Camera>()->backgroundColor = Color::Black();
        GameObject* g = e.CreateObject("Canvas");
        g->AddComponent<RectTransform>();
        canvas = g->AddComponent<Canvas>();
    }
    void TearDown() override { Device::Reset(); }
    // An element by its centre and size in units.
    GameObject* Element(Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        GameObject* g = e.CreateObject("Element");
        g->transform().SetParent(parent ? parent : &canvas->transform(), false);
        auto* r = g->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = centre;
        r->sizeDelta = size;
        return g;
    }
    Image* Panel(Vector2 centre, Vector2 size, Color c) {
        auto* img = Element(centre, size)->AddComponent<Image>();
        img->color = c;
        return img;
    }
    RgbaImage Draw() {
        e.Frame(1.f / 60.f);
        return gl.Draw(e, [&](gl::UiPainter& ui) { gl::InterfaceDrawer::Draw(e, ui); });
    }
    // Pixel at a point given in units (y up).
    static Pixel At(const RgbaImage& img, float x, float y) {
        return GlTestContext::At(img, int(x), int(640 - y));
    }

    Engine e;
    GlTestContext gl;
    Canvas* canvas = nullptr;
};

TEST_F(SkinTest, RoundedCornersAndABorderShapeAPlainImage) {
    SR_OPEN_GL(gl, 960, 640);
    // 200 x 100 about (480, 320): from x 380 to 580, y 270 to 370.
    Image* img = Panel({480, 320}, {200, 100}, {0, 0, 1, 1});
    img->cornerRadius = 30;
    img->outlineWidth = 6;
    img->outlineColor = {1, 0, 0, 1};
    Image* square = Panel({120, 120}, {100, 100}, {0, 1, 0, 1});
    RgbaImage pic = Draw();

    EXPECT_GT(At(pic, 480, 320).b, 200) << "the fill inside";
    EXPECT_LT(At(pic, 480, 320).r, 20);
    EXPECT_GT(At(pic, 480, 367).r, 200) << "the border along the top edge";
    EXPECT_GT(At(pic, 383, 320).r, 200) << "the border along the left edge";
    Pixel corner = At(pic, 383, 367);  // inside the box, outside the rounded corner
    EXPECT_LT(corner.r + corner.g + corner.b, 20) << "the corner is cut away";
    EXPECT_GT(At(pic, 72, 168).g, 200) << "no radius: a square corner";
    (void)square;
}

TEST_F(SkinTest, APressedButtonSinksAndADisabledOneGreys) {
    SR_OPEN_GL(gl, 960, 640);
    const Color orange{1, 0.5f, 0, 1};
    Button* buttons[3];
    for (int i = 0; i < 3; ++i) {
        Image* img = Panel({180 + 300 * float(i), 320}, {200, 120}, orange);
        img->cornerRadius = 16;
        img->gradient = 0.4f;
        buttons[i] = img->gameObject().AddComponent<Button>();
    }
    buttons[1]->OnPointerDown({});
    buttons[2]->SetInteractable(false);
    RgbaImage pic = Draw();
    auto topMinusBottom = [&](float x) { return At(pic, x, 365).Luma() - At(pic, x, 275).Luma(); };

    EXPECT_GT(topMinusBottom(180), 20) << "a raised button: lighter at the top";
    EXPECT_LT(topMinusBottom(480), -10) << "pressed: the shade turns over";
    EXPECT_LT(At(pic, 480, 320).Luma(), At(pic, 180, 320).Luma()) << "pressed is darker";
    // Pressed, it shrinks about its centre: its edge pixel shows the background.
    EXPECT_GT(At(pic, 180, 378).r, 150);
    EXPECT_LT(At(pic, 480, 378).r, 40) << "the pressed button's top edge moved in";
    Pixel off = At(pic, 780, 320), on = At(pic, 180, 320);
    EXPECT_LT(std::abs(off.r - off.b), (on.r - on.b) / 2) << "disabled: most of the colour goes";

    buttons[1]->OnPointerUp({});
    RgbaImage released = Draw();
    EXPECT_GT(At(released, 480, 365).Luma() - At(released, 480, 275).Luma(), 20) << "released: raised again";
}

TEST_F(SkinTest, ALabelOfTwoLinesIsCentredOnItsButton) {
    SR_OPEN_GL(gl, 960, 640);
    // A wide button left of centre, so a label drawn from the left would show it.
    Image* img = Panel({300, 320}, {300, 160}, {0.2f, 0.2f, 0.2f, 1});
    img->gameObject().AddComponent<Button>();
    GameObject* label = Element({150, 80}, {300, 160}, &img->transform());
    auto* t = label->AddComponent<Text>();
    t->text = "START\nENGINE";
    t->fontSize = 40;
    t->font = "Bold";
    t->alignment = TextAnchor::MiddleCenter;
    t->shadowColor = {0, 0, 0, 0.5f};
    RgbaImage pic = Draw();

    // Lit rows and, per line, the centre of its lit columns (pixels, y down).
    std::vector<int> rows;
    for (int y = 240; y < 400; ++y) {
        bool lit = false;
        for (int x = 150; x < 450 && !lit; ++x) lit = GlTestContext::At(pic, x, y).Luma() > 160;
        if (lit) rows.push_back(y);
    }
    ASSERT_FALSE(rows.empty()) << "no text drawn";
    size_t gap = 1;
    while (gap < rows.size() && rows[gap] - rows[gap - 1] <= 2) ++gap;
    ASSERT_LT(gap, rows.size()) << "the text should break into two lines";
    auto centreOf = [&](int y0, int y1) {
        int lo = 960, hi = -1;
        for (int y = y0; y <= y1; ++y)
            for (int x = 150; x < 450; ++x)
                if (GlTestContext::At(pic, x, y).Luma() > 160) lo = std::min(lo, x), hi = std::max(hi, x);
        return (lo + hi) * 0.5f;
    };
    float first = centreOf(rows.front(), rows[gap - 1]), second = centreOf(rows[gap], rows.back());
    EXPECT_NEAR(first, 300, 4) << "START";
    EXPECT_NEAR(second, 300, 4) << "ENGINE";
    float middle = (float(rows.front()) + float(rows.back())) * 0.5f;
    EXPECT_NEAR(middle, 320, 8) << "the pair sits in the middle of the button, top to bottom";
}

}  // namespace
