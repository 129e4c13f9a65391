// Every screen of every scene (the key walk's screens) laid out at a phone's 3:2, 16:9 and 20:9
// and a tablet's 4:3: no text wider or taller than its box, every button a finger can use is on
// screen, uncovered and at least 48 px at 960 x 640 (7 mm on a phone; scaled with the screen),
// and nothing but the dialog draws over an open dialog's dimmed backdrop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/core/Application.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/gl/TextCache.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "services/CustomAnalytics.h"
#include "support/ScreenWalker.h"

using test_support::PathOf;
using test_support::Report;
using test_support::Walker;

namespace {

struct Size {
    int w, h;
};
constexpr Size kSizes[] = {{960, 640}, {1280, 720}, {2400, 1080}, {2048, 1536}};

bool Below(const eng::Transform& t, const eng::Transform& root) {
    for (const eng::Transform* p = &t; p; p = p->Parent())
        if (p == &root) return true;
    return false;
}

// A dialog's dimmed backdrop: a graphic over the whole screen that takes every press, lets the
// scene show through darkened, and holds the dialog (a dim with nothing on it is a curtain).
bool Dims(const eng::Graphic& g, Size s) {
    const eng::Rect r = g.gameObject().GetComponent<eng::RectTransform>()->ScreenRect();
    if (!g.raycastTarget || r.x > 1 || r.y > 1 || r.width < float(s.w) - 2 || r.height < float(s.h) - 2)
        return false;
    const eng::Color c = g.color;
    return c.a > 0.3f && c.a < 0.99f && std::max({c.r, c.g, c.b}) < 0.35f && g.transform().ChildCount() > 0;
}

// The handler a press at this point reaches, as the event system decides.
const eng::Component* HandlerAt(eng::Engine& e, eng::Vector2 at) {
    eng::Graphic* hit = eng::UiDrawList::Raycast(e, at);
    for (const eng::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->Parent())
        for (auto& c : t->gameObject().Components())
            if (dynamic_cast<eng::PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
    return nullptr;
}

class ScreenLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(texts.Init(error)) << error;
    }
    void TearDown() override {
        eng::Device::SetScreenSize(960, 640);
        eng::Input::Reset();
        eng::Application::ResetQuit();
        CustomAnalytics::analyticsReady = false;
    }

    // Each fault once, by what and where, whatever the screen it showed on.
    void Fault(const std::string& what) {
        if (seen.insert(what).second) faults.push_back(what);
    }

    void Check(eng::Engine& e, const std::string& trail) {
        for (const Size s : kSizes) {
            eng::Device::SetScreenSize(s.w, s.h);
            CheckAt(e, s, trail);
        }
        eng::Device::SetScreenSize(960, 640);
    }

    void CheckAt(eng::Engine& e, Size s, const std::string& trail) {
        const std::string at = " at " + std::to_string(s.w) + "x" + std::to_string(s.h) + " (" + trail + ")";
        const std::vector<eng::UiDrawItem> items = eng::UiDrawList::Collect(e);
        // The topmost dialog: whatever dims the whole screen over the interface drawn before it
        // (a screen's own dim over the world is no dialog; its frame may draw over it).
        size_t backdrop = items.size();
        bool under = false;
        for (size_t i = 0; i < items.size(); ++i) {
            if (under && Dims(*items[i].graphic, s)) backdrop = i;
            under = under || items[i].graphic->color.a > 0.05f;
        }
        if (backdrop < items.size()) {
            const eng::Transform& dialog = items[backdrop].graphic->transform();
            for (size_t i = backdrop + 1; i < items.size(); ++i)
                if (!Below(items[i].graphic->transform(), dialog))
                    Fault(PathOf(items[i].graphic->gameObject()) + " draws over the dialog " +
                          PathOf(dialog.gameObject()) + at);
        }
        const float minSide = 48.f * std::min(float(s.w) / 960.f, float(s.h) / 640.f);
        for (size_t i = backdrop < items.size() ? backdrop : 0; i < items.size(); ++i) {
            const eng::Graphic& g = *items[i].graphic;
            const std::string name = PathOf(g.gameObject());
            const eng::Rect r = g.gameObject().GetComponent<eng::RectTransform>()->ScreenRect();
            if (auto* text = dynamic_cast<const eng::Text*>(&g);
                text && !text->text.empty() && text->color.a > 0.05f) {
                const int px =
                    std::max(1, int(std::lround(float(text->fontSize) * items[i].canvas->ScaleFactor())));
                const auto [tw, th] = texts.Measure(text->text, px, text->font, std::max(int(r.width), 1));
                // A line's box holds the font's gap above and below the glyphs: a quarter of slack.
                if (float(tw) > r.width + 2 || float(th) > r.height + 0.25f * float(px) + 2)
                    Fault(name + " \"" + text->text.substr(0, 30) + "\" needs " + std::to_string(tw) + "x" +
                          std::to_string(th) + " px in " + std::to_string(int(r.width)) + "x" +
                          std::to_string(int(r.height)) + at);
                if (r.x < -1 || r.y < -1 || r.x + r.width > float(s.w) + 1 || r.y + r.height > float(s.h) + 1)
                    Fault(name + " text is cut by the screen's edge" + at);
            }
            auto* button = g.gameObject().GetComponent<eng::Button>();
            if (!button || !button->IsActiveAndEnabled() || !button->interactable) continue;
            if (button->gameObject().GetComponent<eng::Graphic>() != &g) continue;
            // Wholly off screen is put away (a panel slid out, keys skip it too); partly is a fault.
            if (r.x + r.width <= 0 || r.y + r.height <= 0 || r.x >= float(s.w) || r.y >= float(s.h)) continue;
            if (r.x < -1 || r.y < -1 || r.x + r.width > float(s.w) + 1 || r.y + r.height > float(s.h) + 1)
                Fault(name + " is off screen" + at);
            if (std::min(r.width, r.height) < minSide - 0.5f)
                Fault(name + " is " + std::to_string(int(r.width)) + "x" + std::to_string(int(r.height)) +
                      " px, under " + std::to_string(int(minSide)) + at);
            // Its centre and the middles of its four quarters take a finger.
            for (const eng::Vector2 f :
                 {eng::Vector2{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}) {
                const eng::Vector2 p{r.x + r.width * f.x, r.y + r.height * f.y};
                if (HandlerAt(e, p) != button) {
                    // A lock laid exactly over a button takes its touches on purpose.
                    eng::Graphic* over = eng::UiDrawList::Raycast(e, p);
                    const eng::Rect o = over->gameObject().GetComponent<eng::RectTransform>()->ScreenRect();
                    const bool lock = std::fabs(o.x - r.x) < 1 && std::fabs(o.y - r.y) < 1 &&
                                      std::fabs(o.width - r.width) < 1 && std::fabs(o.height - r.height) < 1;
                    if (!lock) Fault(name + " is covered" + at);
                    break;
                }
            }
        }
    }

    eng::gl::TextCache texts;
    std::vector<std::string> faults;
    std::set<std::string> seen;
};

}  // namespace

TEST_F(ScreenLayoutTest, EveryScreenFitsPhonesAndTablets) {
    for (const test_support::WalkCase& c : test_support::WalkedScenes()) {
        Walker w(c.scene, c.seed, c.depth, c.then);
        w.label = c.name;
        w.onScreen = [&](const std::string& trail) { Check(w.engine(), trail); };
        w.Run();
        EXPECT_GT(w.screens, 0) << c.name;
    }
    std::string all;
    for (auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << all;
}
