// The cab view drawn: the windscreen's frame closes the driver's view on the left as on the
// right, at a phone's 3:2 and 20:9 (the nearer, left pillar used to leave the scene bare there).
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

TEST(CabViewPicture, TheLeftPillarClosesTheViewToTheScreensEdge) {
    {
        testgl::GlTestContext probe;
        if (!probe.Open(32, 32)) GTEST_SKIP() << "no OpenGL context here: " << probe.why;
    }
    const std::string file =
        (std::filesystem::temp_directory_path() / ("sr_cab_" + std::to_string(getpid()) + ".png")).string();
    struct Case {
        int w, h;
        float x;  // a column left of the windscreen's glass, clear of the buttons
    };
    for (const Case c : {Case{960, 640, 100}, Case{2400, 1080, 300}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        eng::ScopedPrefs prefs;
        PrefKeys::CurrentLevel.Set(1);
        app::ScreenshotOptions o;
        o.file = file;
        o.scene = "GamePlay";
        o.width = c.w;
        o.height = c.h;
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
        // From under the roof to the dashboard, the column shows the frame, not the bare scene.
        int dark = 0, rows = 0;
        for (int y = int(0.35f * float(c.h)); y < int(0.68f * float(c.h)); ++y, ++rows) {
            const std::uint8_t* p = img.At(int(c.x), y);
            if (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2] < 70) ++dark;
        }
        EXPECT_GE(dark, rows * 9 / 10) << dark << " of " << rows << " rows dark at x " << c.x;
    }
}

}  // namespace
