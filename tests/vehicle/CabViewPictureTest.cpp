// The cab view drawn: the windscreen's frame closes the driver's view on the left as on the
// right at a phone's 3:2, 16:9 and 20:9 and a tablet's 4:3. The truck's own near pillar stands
// at the same height units left of the middle on every screen; the frame's pillar has to lie
// over it (once it lay hidden behind it, its lit edge showing) and the road show beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Screenshot.h"
#include "core/PrefKeys.h"
#include "platform/render/Image.h"
#include "platform/render/gl/GlTestContext.h"
#include "platform/store/ScopedPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Navigation.h"

namespace {

TEST(CabViewPicture, TheFramesLeftPillarLiesOverTheTrucksOwnOnEveryShapeOfScreen) {
    {
        testgl::GlTestContext probe;
        if (!probe.Open(32, 32)) GTEST_SKIP() << "no OpenGL context here: " << probe.why;
    }
    const std::string file =
        (std::filesystem::temp_directory_path() / ("sr_cab_" + std::to_string(getpid()) + ".png")).string();
    for (const auto& [w, h] : {std::pair{960, 640}, {1920, 1080}, {2400, 1080}, {2048, 1536}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        eng::ScopedPrefs prefs;
        PrefKeys::CurrentLevel.Set(1);
        app::ScreenshotOptions o;
        o.file = file;
        o.scene = "GamePlay";
        o.width = w;
        o.height = h;
        o.frames = 180;
        // The mission confirmed, the engine started, the camera turned twice: near, far, cab.
        const char* presses[] = {"okButtonClicked", "StartEngine", "changeCamera", "changeCamera"};
        size_t pressed = 0;
        int wait = 0;
        o.beforeFrame = [&] {
            if (pressed >= std::size(presses) || ++wait < 30) return;
            if (eng::Button* b = eng::Navigation::FindByOperation({presses[pressed]})) {
                b->Click();
                ++pressed;
                wait = 0;
            }
        };
        ASSERT_EQ(app::Screenshot::Take(o), 0);
        ASSERT_EQ(pressed, std::size(presses));
        eng::RgbaImage img;
        std::string error;
        ASSERT_TRUE(eng::RgbaImage::ReadPng(file, img, error)) << error;
        std::filesystem::remove(file);
        // How many rows of a column at u height units (of 640) from the middle are dark, between
        // two heights (fractions of the picture's from the top).
        auto darkRows = [&](float u, float from, float to) {
            const int x = int(float(w) / 2 + u / 640.f * float(h));
            int dark = 0, rows = 0;
            for (int y = int(from * float(h)); y < int(to * float(h)); ++y, ++rows) {
                const std::uint8_t* p = img.At(x, y);
                if (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2] < 70) ++dark;
            }
            return float(dark) / float(rows);
        };
        // From under the roof to the dashboard the frame closes the view, beside the windscreen
        // the sky and the hills show.
        EXPECT_GE(darkRows(-342, 0.35f, 0.68f), 0.9f) << "the pillar over the truck's own";
        // On the wider screens the door shows between the buttons at the edge and the pillar.
        if (w * 10 > h * 16) {
            EXPECT_GE(darkRows(-400, 0.35f, 0.68f), 0.9f) << "the door";
        }
        EXPECT_LE(darkRows(-120, 0.15f, 0.3f), 0.1f) << "the view through the windscreen";
    }
}

}  // namespace
