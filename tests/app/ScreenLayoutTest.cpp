// Every screen of every scene (the key walk's screens, with the level's ends and offers) laid
// out at a phone's 3:2, 16:9 and 20:9 and a tablet's 4:3: no text wider or taller than its box,
// every button a finger can use is on screen, uncovered, its words not drawn over and at least
// 48 px at 960 x 640 (7 mm on a phone; scaled with the screen), and nothing but the dialog draws
// over an open dialog's dimmed backdrop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/core/Application.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/DrivingCamera.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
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

bool SameRect(const eng::Rect& a, const eng::Rect& b) {
    return std::fabs(a.x - b.x) < 1 && std::fabs(a.y - b.y) < 1 && std::fabs(a.width - b.width) < 1 &&
           std::fabs(a.height - b.height) < 1;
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
            // Nothing else draws over its words (a strip over a button hides what it says), but a
            // lock laid exactly over it, and the lock's own icon.
            bool locked = false;
            for (size_t j = i + 1; j < items.size() && !locked; ++j)
                locked =
                    !Below(items[j].graphic->transform(), g.transform()) &&
                    SameRect(items[j].graphic->gameObject().GetComponent<eng::RectTransform>()->ScreenRect(),
                             r);
            for (size_t j = i + 1; j < items.size() && !locked; ++j) {
                const eng::Graphic& o = *items[j].graphic;
                if (o.color.a < 0.3f || Below(o.transform(), g.transform()) ||
                    Below(g.transform(), o.transform()))
                    continue;
                const eng::Rect q = o.gameObject().GetComponent<eng::RectTransform>()->ScreenRect();
                const float w =
                    std::min(r.x + r.width * 0.75f, q.x + q.width) - std::max(r.x + r.width / 4, q.x);
                const float h =
                    std::min(r.y + r.height * 0.75f, q.y + q.height) - std::max(r.y + r.height / 4, q.y);
                if (w > 0 && h > 0 && w * h > 0.1f * r.width * r.height / 4) {
                    Fault(PathOf(o.gameObject()) + " draws over " + name + at);
                    break;
                }
            }
            // Its centre and the middles of its four quarters take a finger.
            for (const eng::Vector2 f :
                 {eng::Vector2{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}) {
                const eng::Vector2 p{r.x + r.width * f.x, r.y + r.height * f.y};
                if (HandlerAt(e, p) != button) {
                    // A lock laid exactly over a button takes its touches on purpose.
                    eng::Graphic* over = eng::UiDrawList::Raycast(e, p);
                    const eng::Rect o = over->gameObject().GetComponent<eng::RectTransform>()->ScreenRect();
                    if (!SameRect(o, r)) Fault(name + " is covered" + at);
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

// Level 1's two yellow zones as the player drives up to them, in every camera view and at every
// size: the depot's, and the filling station's pad at the end of its own road (refuelling there
// ends the level too). Each stays clear of the buttons on the left of the screen (steering, hand brake,
// controls, dashboard), where a phone player's thumb rests. In the cab view the zone goes under
// the dashboard as it nears, as the ground before a truck's bonnet does.
TEST_F(ScreenLayoutTest, LevelOnesZonesStayClearOfTheLeftButtonsAsThePlayerArrives) {
    struct Zone {
        const char* name;
        float halfX, halfZ;
        eng::Vector3 heading;              // the truck's, coming in
        std::vector<eng::Vector3> stands;  // where the truck stands on the way, from afar
    } zones[] = {
        {"DestinationZone", 7, 4.5f, {1, 0, 0}, {{168, 0, 175}, {180, 0, 175}, {189, 0, 175}, {194, 0, 175}}},
        // In along the station's own road.
        {"FuelStationTrigger", 4, 3, {-1, 0, 0}, {{-8, 0, 70}, {-20, 0, 70}, {-29, 0, 70}, {-34, 0, 70}}},
    };
    for (const Zone& z : zones)
        for (int view = 0;; ++view) {
            eng::ScopedPrefs prefs;
            eng::Engine e;
            test_support::ResetGameServices();
            eng::Prefs::SetInt("CurrentLevel", 1);
            ASSERT_TRUE(e.Get<eng::SceneManager>().LoadSceneNow("GamePlay"));
            e.Frame(0.02f);
            test_support::Drive(e);
            auto* rig = e.FindObjectOfType<eng::DrivingCamera>();
            ASSERT_NE(rig, nullptr);
            if (view >= int(rig->views.size())) break;
            eng::GameObject* zone = e.Find(z.name);
            ASSERT_NE(zone, nullptr) << z.name;
            eng::GameObject* truck = GameplayScript::gsh->BUS.Get();
            const eng::Vector3 centre = zone->transform().Position();
            std::vector<eng::Vector3> corners;
            for (const float a : {-z.halfX, z.halfX})
                for (const float b : {-z.halfZ, z.halfZ}) corners.push_back(centre + eng::Vector3{a, 0, b});
            rig->currentView = view;
            for (const eng::Vector3& at : z.stands) {
                truck->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
                truck->transform().SetPosition(at + eng::Vector3{0, 1.2f, 0});
                truck->transform().SetRotation(eng::math::LookRotation(z.heading));
                for (int i = 0; i < 75; ++i) e.Frame(0.02f);  // the chase views swing in behind
                const std::string where = std::to_string(int(at.x)) + "," + std::to_string(int(at.z));
                ASSERT_FALSE(GameplayScript::gsh->HasEnded()) << z.name << " " << where;
                const eng::Camera* cam = eng::Camera::Main();
                ASSERT_NE(cam, nullptr);
                eng::GameObject* dash = e.Find("DashBoard");
                for (const Size s : kSizes) {
                    eng::Device::SetScreenSize(s.w, s.h);
                    const float aspect = float(s.w) / float(s.h);
                    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                    for (const eng::Vector3& c : corners) {
                        const eng::Vector3 v = cam->WorldToViewportPoint(c, aspect);
                        if (v.z <= 0) continue;
                        x0 = std::min(x0, v.x * float(s.w)), x1 = std::max(x1, v.x * float(s.w));
                        y0 = std::min(y0, (1 - v.y) * float(s.h)), y1 = std::max(y1, (1 - v.y) * float(s.h));
                    }
                    // The part of the zone that shows: on screen, over the cab's dashboard.
                    float bottom = float(s.h);
                    if (dash && dash->ActiveInHierarchy())
                        bottom = dash->GetComponent<eng::RectTransform>()->ScreenRect().y;
                    x0 = std::max(x0, 0.f), y0 = std::max(y0, 0.f);
                    x1 = std::min(x1, float(s.w)), y1 = std::min(y1, bottom);
                    if (x1 <= x0 || y1 <= y0) continue;
                    for (eng::Button* b : eng::Navigation::ReachableButtons()) {
                        const eng::Rect r = b->gameObject().GetComponent<eng::RectTransform>()->ScreenRect();
                        if (r.x + r.width / 2 > float(s.w) / 2) continue;  // the left-hand ones
                        if (std::min(x1, r.x + r.width) > std::max(x0, r.x) &&
                            std::min(y1, r.y + r.height) > std::max(y0, r.y))
                            Fault(std::string(z.name) + " under " + PathOf(b->gameObject()) + " in view " +
                                  std::to_string(view) + " from " + where + " at " + std::to_string(s.w) +
                                  "x" + std::to_string(s.h));
                    }
                }
                eng::Device::SetScreenSize(960, 640);
            }
        }
    std::string all;
    for (auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << all;
}
