// The animations in the real menu scenes: what a player sees come in, turn and fly, also while
// the game's time scale is 0; and runAnimation's loading bar.
#include <cmath>

#include "menus/MenuFixture.h"
#include "menus/loading/NextSceneCheck.h"
#include "menus/loading/runAnimation.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "ui_animation/CarouselTweener.h"
#include "ui_animation/SpriteAnimationManager.h"

namespace {

// Menu scenes are loaded whole, frames are run for a measured time, and what the player would see
// is read back: scale, anchored position, active tips, sprite, yaw. Setting the time scale to 0
// separates what runs on real time from what runs on game time. The second fixture builds a bar by
// hand and steps it frame by frame, recording its fill and the moments of load and scene change.
// These are then held against the expected timings.
class MenuAnimationTest : public MenuFixture {
  protected:
    // EXPECT rather than ASSERT, since a gtest ASSERT can't be used in a function that returns a
    // value. A missing object is therefore still returned as null, and the caller has to cope with
    // it.
    eng::GameObject* Named(const std::string& path) {
        eng::GameObject* g = eng::GameObject::Find(path);
        EXPECT_NE(g, nullptr) << path;
        return g;
    }
    // Null gives -1, which fails a check for scale 1 without crashing but would pass a check for
    // below 0.01. Pointers used in such checks are asserted first.
    static float ScaleOf(eng::GameObject* g) { return g ? g->transform().LocalScale().x : -1; }
    static eng::Vector2 Anchored(eng::GameObject* g) {
        return g->GetComponent<eng::RectTransform>()->anchoredPosition;
    }
};

TEST_F(MenuAnimationTest, TheMainScreenComesInOneElementAfterAnotherAlsoWhilePaused) {
    LoadMenu();
    eng::Time::SetTimeScale(0);
    eng::GameObject* play = mm().PlayButton.Get();
    eng::GameObject* garage = Named("carselection");
    eng::GameObject* rate = Named("rate");
    eng::GameObject* exit = Named("Exit");
    ASSERT_TRUE(play && garage && rate && exit);
    EXPECT_LT(ScaleOf(play), 0.01f) << "waiting for its turn";
    EXPECT_LT(Anchored(exit).y, 0) << "below the screen's edge";
    // The marks add up to 0.36, 0.66 and 2.16 s from the pause: play is growing at the first while
    // garage waits, garage at the second while rate waits, and all have settled at the third.
    Run(0.36);
    EXPECT_GT(ScaleOf(play), 0.1f) << "the title's chain brought it in";
    EXPECT_LT(ScaleOf(garage), 0.01f);
    Run(0.3);
    EXPECT_GT(ScaleOf(garage), 0.1f);
    EXPECT_LT(ScaleOf(rate), 0.01f);
    Run(1.5);
    for (eng::GameObject* g : {play, garage, rate}) EXPECT_NEAR(ScaleOf(g), 1, 1e-3) << g->Name();
    EXPECT_NEAR(Anchored(exit).y, 20, 1e-3);
    EXPECT_TRUE(sounds().Played("whoosh")) << "the slides swoosh";
    eng::Time::SetTimeScale(1);
}

TEST_F(MenuAnimationTest, BehindTheMenuTheCameraFliesTheSkyTurnsAndTheTipsAndRadarGoOn) {
    LoadMenu();
    eng::Camera* cam = eng::Camera::Main();
    ASSERT_NE(cam, nullptr);
    const eng::Vector3 start = cam->transform().Position();
    Run(2);
    EXPECT_GT(glm::length(cam->transform().Position() - start), 5) << "the fly-through moves the menu camera";
    auto* tips = eng::FindObjectOfType<CarouselTweener>();
    ASSERT_NE(tips, nullptr);
    // Gives the highest active index, or -1 when no tip is active, so two tips shown at once count
    // as the later one.
    auto shownTip = [&] {
        int shown = -1;
        for (size_t i = 0; i < tips->carouselObjects.size(); ++i)
            if (tips->carouselObjects[i]->ActiveSelf()) shown = int(i);
        return shown;
    };
    EXPECT_EQ(shownTip(), 1) << "the second tip has come in";
    Run(6.5);
    EXPECT_EQ(shownTip(), 0) << "four tips, then the first again";
    eng::Time::SetTimeScale(0);
    auto* radar = eng::FindObjectOfType<SpriteAnimationManager>();
    ASSERT_NE(radar, nullptr);
    const std::string before = radar->targetImage->sprite;
    // A single frame at time scale 0 has to be enough to change the sprite.
    e.Frame(0.02f);
    EXPECT_NE(radar->targetImage->sprite, before) << "the flip-book goes on while paused";
    eng::GameObject* coin = Named("MainMenuScreen/CashBar/Coin");
    const float yaw = coin->transform().LocalEulerAngles().y;
    Run(0.5);
    EXPECT_FLOAT_EQ(coin->transform().LocalEulerAngles().y, yaw) << "the coin turns in game time";
    eng::Time::SetTimeScale(1);
    // Compared with the same yaw as during the pause: half a second at scale 0 left it alone, one
    // frame at scale 1 moves it.
    e.Frame(0.02f);
    EXPECT_NE(coin->transform().LocalEulerAngles().y, yaw);
    EXPECT_EQ(TextOf(eng::Ref<eng::Text>(Named("Subtitle")->GetComponent<eng::Text>())),
              "ARMY TRUCK MISSIONS AGAINST THE CLOCK")
        << "typed out by now";
}

TEST_F(MenuAnimationTest, TheGarageIsFramedByItsOwnCameraWithTheVehiclesTurning) {
    LoadMenu();
    ASSERT_TRUE(Click("GarageButtonClickedMM"));
    Run(1.5);
    std::vector<eng::Camera*> cams = eng::Camera::AllCameras();
    ASSERT_FALSE(cams.empty());
    EXPECT_EQ(cams.back()->gameObject().Name(), "ShowroomCamera") << "drawn last, over the flying camera";
    eng::GameObject* vehicle = Named("Vehicle1");
    const float yaw = vehicle->transform().LocalEulerAngles().y;
    Run(1);
    // Adding 360 before fmod keeps the difference positive across the wrap: from 350 to 15 degrees
    // gives 15 - 350 + 360 = 25, not -335.
    EXPECT_NEAR(std::fmod(vehicle->transform().LocalEulerAngles().y - yaw + 360, 360.f), 25, 0.5);
    for (const char* name : {"Selectbutton", "Left", "Right", "backButton"}) {
        eng::GameObject* g = Named(name);
        EXPECT_NEAR(ScaleOf(g), 1, 1e-3) << name;
    }
}

class RunAnimationTest : public MenuFixture {
  protected:
    // A bar at fill 0 that loads the scene sent to, stepped at 60 frames a second; returns the fill at
    // each whole second and when the load began and the scene changed.
    struct Timeline {
        std::vector<float> fills;
        // Both stay at -1 when the event doesn't happen within the time played.
        double loadStarted = -1, switched = -1;
    };
    Timeline Play(double seconds) {
        eng::GameObject* g = e.CreateObject("Bar");
        auto* img = g->AddComponent<eng::Image>();
        img->type = eng::ImageType::Filled;
        img->fillAmount = 0;
        auto* r = g->AddComponent<runAnimation>();
        r->fillImage = img;
        // Taken before the first frame, so that leaving this scene for any other counts as the
        // switch.
        const std::string from = scenes().ActiveSceneName();
        Timeline t;
        const int frames = int(seconds * 60 + 0.5);
        for (int i = 1; i <= frames; ++i) {
            e.Frame(1.f / 60);
            const double now = i / 60.0;
            // Checked before r and img are read: the loop ends at the switch, so neither is
            // touched once their scene has gone.
            if (t.switched < 0 && scenes().ActiveSceneName() != from) {
                t.switched = now;
                break;
            }
            if (t.loadStarted < 0 && r->async) t.loadStarted = now;
            // Samples fall on frames 62, 122, 182 and so on, making fills[0] the fill just after
            // one second and fills[3] the one after four.
            if (i > 60 && i % 60 == 2)
                t.fills.push_back(img->fillAmount);  // just after each step (it began a frame in)
        }
        return t;
    }
};

TEST_F(RunAnimationTest, OutsideLevelSelectionItLoadsAtTwoSecondsAndSwitchesAtFourAndAHalf) {
    SendThroughLoadingScreen("MainMenu");
    Timeline t = Play(8);
    ASSERT_GE(t.fills.size(), 2u);
    EXPECT_NEAR(t.fills[0], 0.25f, 0.01f);
    EXPECT_NEAR(t.fills[1], 0.5f, 0.01f);
    EXPECT_NEAR(t.loadStarted, 2, 0.05);
    EXPECT_NEAR(t.switched, 4.5, 0.1);
    EXPECT_EQ(scenes().ActiveSceneName(), "MainMenu");
}

TEST_F(RunAnimationTest, InLevelSelectionItFillsSlowerAndHoldsFiveSeconds) {
    LoadScene("LevelSelection");
    SendThroughLoadingScreen("MainMenu");
    Timeline t = Play(14);
    ASSERT_GE(t.fills.size(), 5u);
    EXPECT_NEAR(t.fills[0], 5.f / 60, 0.005f);
    // Four steps of 5/60 make about 0.33; at the quarter a second used elsewhere the bar would be
    // full by now.
    EXPECT_LT(t.fills[3], 0.38f);
    EXPECT_NEAR(t.loadStarted, 5, 0.05);
    EXPECT_NEAR(t.switched, 10, 0.1);
}

TEST_F(RunAnimationTest, AStaleStoredSceneLoadsTheMainMenu) {
    SendThroughLoadingScreen("NoSuchScene");
    // Six seconds outlast the 4.5 s switch, and only the scene reached matters here.
    Play(6);
    EXPECT_EQ(scenes().ActiveSceneName(), "MainMenu");
}

}  // namespace
