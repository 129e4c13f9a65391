// The tween presets on small fixtures with exact time steps: the entry slide, scale, shake and
// fade of an interface element (in real time, also while the game stands at time scale 0), the
// 3D entry, the camera fly-through and the carousel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/packages/tween/Tweens.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui_animation/CarouselTweener.h"
#include "ui_animation/CutsceneTweener.h"
#include "ui_animation/TweenManager.h"
#include "ui_animation/TweenManager3D.h"

namespace {

// Builds interface elements, a crate, a camera or a carousel in code, puts a preset on them and
// compares position, scale, rotation or opacity with values worked out for a given time. Preset
// leaves its object inactive, a test then sets the fields, and activating the object starts the
// animation, so fields have to be set before SetActive(true). Two further fixtures build on the
// first, one for camera shots and one for the carousel. The time scale is global: tests change it
// to tell real time from game time, and TearDown puts it back. This constant is the length of one
// frame in seconds.
constexpr float kStep = 0.02f;

class PresetFixture : public ::testing::Test {
  protected:
    void TearDown() override { eng::Time::SetTimeScale(1); }
    eng::GameObject* Element(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject* g = e.CreateObject(name);
        if (parent) g->transform().SetParent(&parent->transform(), false);
        g->AddComponent<eng::RectTransform>();
        return g;
    }
    // An element whose preset waits, hidden, until the test fills its fields and shows it.
    template <class T>
    T* Preset(eng::GameObject* g) {
        g->SetActive(false);
        return g->AddComponent<T>();
    }
    void Run(double seconds) {
        // Rounded to the nearest whole frame, so 0.5 s is 25 frames even if the division comes out
        // slightly below or above.
        for (int i = 0, n = int(seconds / kStep + 0.5); i < n; ++i) e.Frame(kStep);
    }
    // Distance of the element from where it rests, largest over the window.
    float LargestOffset(eng::GameObject* g, double seconds) {
        float most = 0;
        for (double t = 0; t < seconds; t += kStep) {
            e.Frame(kStep);
            // Measured from an anchored position of (0, 0), so it suits elements that rest there.
            most = std::max(most, glm::length(g->GetComponent<eng::RectTransform>()->anchoredPosition));
        }
        return most;
    }
    static eng::Vector2 Anchored(eng::GameObject* g) {
        return g->GetComponent<eng::RectTransform>()->anchoredPosition;
    }
    eng::Engine e;
    eng::GameObject* canvas = nullptr;
    void SetUp() override {
        canvas = e.CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
    }
};

TEST_F(PresetFixture, TheSlideRunsInRealTimeAndRestartsFromItsStartWhenShownAgain) {
    eng::GameObject* g = Element("Panel", canvas);
    g->GetComponent<eng::RectTransform>()->anchoredPosition = {30, 5};
    auto* t = Preset<TweenManager>(g);
    t->startY = -800;
    t->endY = 0;
    t->duration = 1;
    eng::Time::SetTimeScale(0);  // a paused game: the menu still moves
    g->SetActive(true);
    // Read before any frame has run: activation itself puts the element at its start, so it never
    // shows for a frame at its resting place.
    EXPECT_EQ(Anchored(g), eng::Vector2(30, -800)) << "x is left alone";
    Run(0.5);
    // Half of the way from -800 to 0 in half of the 1 s. One frame moves 16, so the tolerance of
    // 20 allows for little more than a frame.
    EXPECT_NEAR(Anchored(g).y, -400, 20) << "linear, half way";
    g->SetActive(false);
    g->SetActive(true);
    EXPECT_FLOAT_EQ(Anchored(g).y, -800) << "the second showing starts over";
    Run(0.5);
    // A first slide still running would have reached 0 by now and would fight the second over the
    // same position.
    EXPECT_NEAR(Anchored(g).y, -400, 20) << "the first slide was stopped, not left to pull";
    // 1.1 s after the second showing, just past the duration.
    Run(0.6);
    EXPECT_EQ(Anchored(g), eng::Vector2(30, 0));
    EXPECT_FLOAT_EQ(Anchored(g).x, 30);
}

TEST_F(PresetFixture, TheSlideWaitsItsDelayAndLoopsWhenLoopable) {
    eng::GameObject* g = Element("Panel", canvas);
    auto* t = Preset<TweenManager>(g);
    t->isX = true;
    t->isY = false;
    t->startX = -100;
    t->endX = 100;
    t->positionDelay = 0.5f;
    t->isLoopable = true;
    g->SetActive(true);
    // Up to here the delay alone runs. The next half second covers half of the slide, from -100 to
    // 0; duration is left at its default, which these numbers put at 1 s.
    Run(0.5);
    EXPECT_NEAR(Anchored(g).x, -100, 1e-3);
    Run(0.5);
    EXPECT_NEAR(Anchored(g).x, 0, 5);
    Run(0.6);
    // 1.1 s after the delay is 0.1 s into the second cycle, so x is -100 + 20 = -80. The delay is
    // not waited again, or x would still be -100.
    EXPECT_NEAR(Anchored(g).x, -100 + 0.1f * 200, 8) << "a restarted cycle";
}

TEST_F(PresetFixture, TheScaleShakesOnceAfterDelayAndDurationButNeverWhenItLoops) {
    for (bool loop : {false, true}) {
        eng::GameObject* g = Element(loop ? "Looping" : "Once", canvas);
        auto* t = Preset<TweenManager>(g);
        t->isPosition = false;
        t->isScale = true;
        t->isScaleLoop = loop;
        t->startScale = 2;
        t->endScale = 1;
        t->delayDuration = 0.5f;
        t->duration = 1;
        t->isShake = true;
        t->strength = 30;
        t->shakeDuration = 0.5f;
        eng::Time::SetTimeScale(0);
        g->SetActive(true);
        EXPECT_FLOAT_EQ(g->transform().LocalScale().x, 2);
        Run(0.5);
        EXPECT_FLOAT_EQ(g->transform().LocalScale().x, 2) << "waits its delay";
        // This window ends just before 1.5 s, the 0.5 s delay plus the 1 s of scaling, after which
        // the shake may begin.
        EXPECT_EQ(LargestOffset(g, 0.96), 0) << "no shake while scaling";
        if (!loop) {
            EXPECT_GT(LargestOffset(g, 0.3), 3) << "shakes after 1.5 s";
            // The shake lasts from 1.5 to 2 s. This runs past its end, so the element must be
            // exactly back in place.
            Run(0.4);
            EXPECT_NEAR(g->transform().LocalScale().x, 1, 1e-4);
            EXPECT_EQ(Anchored(g), eng::Vector2(0, 0)) << "back where it rests";
        } else {
            // Three more seconds cover the time in which the single run shook, and further ends of
            // the cycle.
            EXPECT_EQ(LargestOffset(g, 3), 0) << "a looping scale never completes";
        }
        e.Destroy(g);
        e.Frame(kStep);
    }
}

TEST_F(PresetFixture, TheFadeTakesTheImageAndEverythingBeneathItInRealTime) {
    eng::GameObject* g = Element("Dialog", canvas);
    auto* own = g->AddComponent<eng::Image>();
    eng::GameObject* icon = Element("Icon", g);
    auto* iconImage = icon->AddComponent<eng::Image>();
    eng::GameObject* label = Element("Label", g);
    auto* labelText = label->AddComponent<eng::Text>();
    auto* t = Preset<TweenManager>(g);
    t->isPosition = false;
    t->isFade = true;
    t->startFadeVal = 0;
    t->endFadeVal = 1;
    t->isLoop = true;
    t->fadeLoopType = eng::LoopType::Yoyo;
    eng::Time::SetTimeScale(0);
    g->SetActive(true);
    EXPECT_FLOAT_EQ(own->Alpha(), 0);
    EXPECT_FLOAT_EQ(iconImage->Alpha(), 0);
    EXPECT_FLOAT_EQ(labelText->Alpha(), 0);
    // The images and the text were given the same fade, so after one pass both are opaque; the
    // difference shows only in the half second that follows.
    Run(1);
    EXPECT_NEAR(iconImage->Alpha(), 1, 0.03);
    EXPECT_NEAR(labelText->Alpha(), 1, 0.03);
    Run(0.5);
    // Half way back at exactly one half fits a linear fade for the children's images.
    EXPECT_NEAR(iconImage->Alpha(), 0.5, 0.05) << "the children's images go back and forth";
    EXPECT_NEAR(labelText->Alpha(), 1, 1e-4) << "texts fade once";
    EXPECT_EQ(own->color.r, 1) << "the colour is kept, only the opacity changes";

    // Without isChild only the element's own image fades.
    iconImage->SetAlpha(0.3f);
    t->isChild = false;
    g->SetActive(false);
    // Ends the fade left on the icon from the first showing, which would otherwise overwrite the
    // 0.3 set above. With it gone, only a new fade could change the icon.
    eng::Tweens::Kill(*iconImage);
    g->SetActive(true);
    Run(0.4);
    EXPECT_FLOAT_EQ(iconImage->Alpha(), 0.3f);
    // An ease-out curve, 1 - (1 - t)²: at 0.4 s it gives 1 - 0.36 = 0.64, where a linear fade
    // would be at 0.4.
    EXPECT_NEAR(own->Alpha(), 1 - 0.6f * 0.6f, 0.03) << "the library's default curve; the old loop is gone";
}

TEST_F(PresetFixture, The3DSlideKeepsTheAxesItDoesNotMoveAndRunsInGameTime) {
    eng::GameObject* g = e.CreateObject("Crate");
    g->transform().SetLocalPosition({4, 5, 6});
    auto* t = Preset<TweenManager3D>(g);
    t->isZ = false;
    t->startY = 10;
    t->endY = 0;
    t->startZ = 99;  // ignored: z is not animated
    t->isScale = true;
    // endScale is not set, so the check at the end relies on its default of 1.
    t->startScale = 3;
    t->duration = 1;
    g->SetActive(true);
    EXPECT_EQ(g->transform().LocalPosition(), eng::Vector3(4, 10, 6));
    EXPECT_FLOAT_EQ(g->transform().LocalScale().y, 3);
    eng::Time::SetTimeScale(0);
    // Half a second of frames at scale 0 must not count towards the 1 s duration; the half second
    // after it brings y to the middle, 5.
    Run(0.5);
    EXPECT_FLOAT_EQ(g->transform().LocalPosition().y, 10) << "game time: stands still while paused";
    eng::Time::SetTimeScale(1);
    Run(0.5);
    EXPECT_NEAR(g->transform().LocalPosition().y, 5, 0.3);
    // Checked in every frame, because a slide that wrote the whole position would disturb x and z
    // on the way and not only at the end.
    for (int i = 0; i < 30; ++i) {
        e.Frame(kStep);
        EXPECT_FLOAT_EQ(g->transform().LocalPosition().z, 6);
        EXPECT_FLOAT_EQ(g->transform().LocalPosition().x, 4);
    }
    EXPECT_EQ(g->transform().LocalPosition(), eng::Vector3(4, 0, 6));
    EXPECT_NEAR(g->transform().LocalScale().x, 1, 1e-4);
}

class CutsceneTest : public PresetFixture {
  protected:
    eng::GameObject* Marker(const eng::Vector3& p, float yaw) {
        eng::GameObject* g = e.CreateObject("Marker");
        g->transform().SetPosition(p);
        g->transform().SetEulerAngles({0, yaw, 0});
        return g;
    }
    // Which shot the camera starts at each cut (by its x), over the seconds given.
    std::vector<int> Cuts(double seconds) {
        std::vector<int> out;
        for (double t = 0; t < seconds; t += kStep) {
            const float before = cam->transform().Position().x;
            e.Frame(kStep);
            const float x = cam->transform().Position().x;
            // Shots start 100 apart and move x by only 3, so a change of more than 5 in one frame
            // can only be a cut. A jump from 103 to 200, for example, is recorded as shot 2.
            if (std::fabs(x - before) > 5) out.push_back(int(std::lround(x / 100)));
        }
        return out;
    }
    // Each test creates it, and it must be set before Cuts is called.
    eng::GameObject* cam = nullptr;
};

TEST_F(CutsceneTest, ThreeShotsPlayInTurnWithAOneSecondHoldBeforeEachCut) {
    cam = e.CreateObject("Camera");
    eng::GameObject* fly = e.CreateObject("FlyThrough");
    auto* c = Preset<CutsceneTweener>(fly);
    c->cameraObject = cam;
    for (int k = 1; k <= 3; ++k) {
        TransitionTween shot;
        shot.startingTransform = Marker({100.f * k, 0, 0}, 10.f * k);
        // The shot ends away from the next one's start, so staying at the end, drifting and
        // cutting can be told apart by x. The yaw turns by 20 degrees on the way.
        shot.endingTransform = Marker({100.f * k + 3, 2, 0}, 10.f * k + 20);
        shot.tweenDuration = 2;
        c->CameraTransform.push_back(shot);
    }
    eng::Time::SetTimeScale(1);
    fly->SetActive(true);
    EXPECT_EQ(cam->transform().Position(), eng::Vector3(100, 0, 0));
    EXPECT_NEAR(cam->transform().EulerAngles().y, 10, 1e-3);
    // One frame more than the shot's 2 s, so that its last step has been taken.
    Run(2.02);
    EXPECT_NEAR(cam->transform().Position().x, 103, 1e-3) << "at the shot's end";
    EXPECT_NEAR(cam->transform().EulerAngles().y, 30, 1e-2);
    Run(0.9);
    EXPECT_NEAR(cam->transform().Position().x, 103, 1e-3) << "held for a second of real time";
    // index already points to the second shot while the camera still holds the end of the first:
    // it moves on before the hold, not at the cut.
    EXPECT_EQ(c->index, 1);
    // 3.04 s in all, just past the 2 s shot and its 1 s hold.
    Run(0.12);
    EXPECT_NEAR(cam->transform().Position().x, 200, 0.5) << "cut to the second shot's start";
    EXPECT_NEAR(cam->transform().EulerAngles().y, 20, 1.5);
    // Shot 2 ends at 5 s, shot 3 starts at 6 s and ends at 8 s, shot 1 again at 9 s.
    EXPECT_EQ(Cuts(9), (std::vector<int>{3, 1, 2}));
    fly->GetComponent<CutsceneTweener>()->SetEnabled(false);
    // Ten seconds would hold at least three cuts if the shots went on.
    EXPECT_TRUE(Cuts(10).empty()) << "disabled: the shots stop";
}

TEST_F(CutsceneTest, NoShotsOrNoCameraDoNothingButTheSkyStillTurns) {
    cam = e.CreateObject("Camera");
    cam->transform().SetPosition({1, 2, 3});
    eng::RenderSettings::SetSkybox(eng::AssetRef<eng::Material>("DaySky"));
    ASSERT_NE(eng::RenderSettings::Skybox(), nullptr);
    eng::GameObject* fly = e.CreateObject("FlyThrough");
    // This one has a camera and no shots; the second below has a shot and no camera. Neither may
    // move anything.
    auto* c = Preset<CutsceneTweener>(fly);
    c->cameraObject = cam;
    fly->SetActive(true);
    eng::GameObject* other = e.CreateObject("NoCamera");
    auto* c2 = Preset<CutsceneTweener>(other);
    TransitionTween shot;
    shot.startingTransform = Marker({50, 0, 0}, 0);
    c2->CameraTransform.push_back(shot);
    other->SetActive(true);
    Run(5);
    EXPECT_EQ(cam->transform().Position(), eng::Vector3(1, 2, 3));
    // 0.4 degrees for each second of real time, so 5 s make 2. Two components are running and the
    // angle is still not doubled, so it follows the clock and is not added up frame by frame. The
    // -1 would show up if the property were absent.
    EXPECT_NEAR(eng::RenderSettings::Skybox()->GetFloat("_Rotation", -1),
                0.4f * eng::Time::RealtimeSinceStartup(), 1e-3);
    // The skybox is a global setting, so it is cleared for the tests that follow.
    eng::RenderSettings::SetSkybox({});
}

class CarouselTest : public PresetFixture {
  protected:
    // Lays out three stations at x -300, 0 and 300 and puts the items at the left one. The strip
    // is left inactive, so a test can still change the items before it shows the strip.
    void Build(int items) {
        strip = Element("Strip", canvas);
        const float xs[] = {-300, 0, 300};
        for (int k = 0; k < 3; ++k) {
            stations[k] = Element("Station", strip);
            stations[k]->GetComponent<eng::RectTransform>()->anchoredPosition = {xs[k], 0};
        }
        carousel = Preset<CarouselTweener>(strip);
        carousel->leftMostTransform = stations[0];
        carousel->middleTransform = stations[1];
        carousel->rightMostTransform = stations[2];
        for (int i = 0; i < items; ++i) {
            eng::GameObject* item = Element("Item" + std::to_string(i), strip);
            item->GetComponent<eng::RectTransform>()->anchoredPosition = {-300, 0};
            carousel->carouselObjects.push_back(item);
        }
    }
    // Items shown, each as its index and rounded x.
    std::string Shown() {
        std::string s;
        for (size_t i = 0; i < carousel->carouselObjects.size(); ++i) {
            eng::GameObject* g = carousel->carouselObjects[i].Get();
            if (!g->ActiveSelf()) continue;
            // While two items cross, the result looks like "0@210 1@-90"; with one at rest in the
            // middle it is "0@0".
            s += (s.empty() ? "" : " ") + std::to_string(i) + "@" +
                 std::to_string(int(std::lround(Anchored(g).x)));
        }
        return s;
    }
    eng::GameObject *strip = nullptr, *stations[3] = {};
    CarouselTweener* carousel = nullptr;
};

TEST_F(CarouselTest, ThreeItemsTakeTurnsInTheMiddleEveryTwoSecondsAndWrapAround) {
    Build(3);
    // Made active first, so that the empty result below proves the carousel hides them itself.
    for (auto& item : carousel->carouselObjects) item->SetActive(true);
    strip->SetActive(true);
    EXPECT_EQ(Shown(), "") << "every item hidden at the start";
    Run(0.6);
    EXPECT_EQ(Shown(), "0@0");
    Run(1.3);
    EXPECT_EQ(Shown(), "0@0") << "item 0 stays 2 seconds";
    Run(0.36);  // 2.26 s: item 0 leaves to the right, item 1 comes in from the left
    const std::string during = Shown();
    EXPECT_NE(during.find("0@"), std::string::npos) << during;
    EXPECT_NE(during.find("1@"), std::string::npos) << during;
    EXPECT_EQ(during.find("2@"), std::string::npos) << during;
    // At 2.76 s the change is over. The later samples come 2 s apart, one turn each, so they fall
    // at the same point of every turn.
    Run(0.5);
    EXPECT_EQ(Shown(), "1@0") << "item 0 hidden at the right station";
    Run(2);
    EXPECT_EQ(Shown(), "2@0");
    Run(2);
    EXPECT_EQ(Shown(), "0@0") << "wraps around to the first";
    eng::Time::SetTimeScale(0.f);
    // Longer than a turn: at scale 1 item 1 would be in the middle by the end of it.
    Run(2.2);
    EXPECT_EQ(Shown(), "0@0") << "the waits run on real time, but the moves on game time stand still";
}

TEST_F(CarouselTest, AnEmptyCarouselShowsNothingAndEndsAfterAFrame) {
    Build(0);
    strip->SetActive(true);
    Run(5);
    EXPECT_EQ(Shown(), "");
    // With no items Shown is empty whatever happens, so the count of running tweens is what proves
    // that no move was started.
    EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
}

}  // namespace
