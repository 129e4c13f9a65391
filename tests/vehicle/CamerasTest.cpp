// The game's own cameras: followers, the endless cut-scene alternation and the officers'
// sequence, on small fixtures with exact time steps; the minimap in the real gameplay scene.
#include <gtest/gtest.h>

#include "level/LevelFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "vehicle/cameras/CameraController.h"
#include "vehicle/cameras/CameraHandler.h"
#include "vehicle/cameras/FollowCam.h"
#include "vehicle/cameras/followMiniMap.h"

namespace {

// The sky object takes the camera's x and z and adds 50 to its y: a camera at (10, 2, -7) puts it
// at (10, 52, -7). With no object tagged MainCamera the position stays as set, and one warning
// covers all five frames.
TEST(FollowCamTest, RidesFiftyAboveTheMainCameraOrStaysPutWithoutOne) {
    {
        // The inner braces destroy this engine before the second one is made, so the second half
        // starts with no MainCamera object.
        eng::Engine e;
        eng::GameObject* cam = e.CreateObject("Main");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({3, 4, 5});
        eng::GameObject* sky = e.CreateObject("Sky");
        sky->AddComponent<FollowCam>();
        e.Frame(0.02f);
        // Moved after a first frame has run, so a follower that read the camera's place just once
        // would fail here.
        cam->transform().SetPosition({10, 2, -7});
        e.Frame(0.02f);
        EXPECT_EQ(sky->transform().Position(), eng::Vector3(10, 52, -7));
    }
    // Declared before the engine and the component, so a warning logged at any stage of their life
    // is captured.
    eng::LogCapture log;
    eng::Engine e;
    eng::GameObject* sky = e.CreateObject("Sky");
    sky->transform().SetPosition({1, 2, 3});
    sky->AddComponent<FollowCam>();
    for (int i = 0; i < 5; ++i) e.Frame(0.02f);
    EXPECT_EQ(sky->transform().Position(), eng::Vector3(1, 2, 3));
    int warnings = 0;
    // Each matching line adds 1 however often the name occurs in it, so this counts log lines.
    for (auto& l : log.Lines()) warnings += l.find("FollowCam") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "logged once, not every frame";
}

// The follower runs after the target has moved in this frame's Update.
class Mover : public eng::Behaviour {
  public:
    // One unit per Update along the world's z, independent of the object's own rotation.
    void Update() override { transform().Translate({0, 0, 1}, eng::Space::World); }
};

// The follower is created before the truck and its Mover, so creation order does not help it. If
// it read the position before Mover ran, it would be 1 short in z and the exact comparison would
// fail.
TEST(FollowMiniMapTest, StaysThreeHundredFiftyAboveTheMapTargetAfterItMoved) {
    eng::Engine e;
    eng::GameObject* map = e.CreateObject("MapCam");
    map->transform().SetLocalEulerAngles({90, 0, 0});
    map->AddComponent<followMiniMap>();
    eng::GameObject* truck = e.CreateObject("Truck");
    truck->SetTag("mapfollow");
    truck->transform().SetPosition({20, 1, 40});
    truck->AddComponent<Mover>();
    e.Frame(0.02f);
    e.Frame(0.02f);
    EXPECT_EQ(map->transform().Position(), truck->transform().Position() + eng::Vector3(0, 350, 0));
    // The follower may write the position only. The tolerance covers rounding in the angle that is
    // read back.
    EXPECT_NEAR(map->transform().EulerAngles().x, 90, 1e-3) << "rotation is left alone";
}

// Both references must still be empty after three frames, and the component must cope with that in
// every frame.
TEST(FollowMiniMapTest, WithoutAMapTargetMovesNothing) {
    eng::Engine e;
    eng::GameObject* map = e.CreateObject("MapCam");
    map->transform().SetPosition({5, 100, 5});
    auto* f = map->AddComponent<followMiniMap>();
    for (int i = 0; i < 3; ++i) e.Frame(0.02f);
    EXPECT_FALSE(f->player);
    EXPECT_FALSE(f->target);
    EXPECT_EQ(map->transform().Position(), eng::Vector3(5, 100, 5));
}

// Two cameras, the first shown and the second hidden, and a handler that stays asleep until a test
// activates its object. That activation starts the alternation.
class CameraHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        a = e.CreateObject("CutA");
        b = e.CreateObject("CutB");
        b->SetActive(false);
        handlerObject = e.CreateObject("Handler");
        // Inactive before the component is added, so the camera list is filled before the handler
        // can start and read it.
        handlerObject->SetActive(false);
        handler = handlerObject->AddComponent<CameraHandler>();
        handler->CameraCutscene = {a, b};
    }
    // Seconds (real time) until the shown camera changes, stepping 0.1 s of real time.
    double UntilSwitch(bool fromA, double limit = 20) {
        // The frame runs before the check, so t starts at 0.1 and already includes the step just
        // taken. A return of -1 means that no change came within the limit.
        for (double t = 0.1; t < limit; t += 0.1) {
            e.Frame(0.1f);
            // Watches the first camera alone: fromA is the state it should be leaving. The tests
            // check the second camera themselves.
            if (a->ActiveSelf() != fromA) return t;
        }
        return -1;
    }
    eng::Engine e;
    eng::GameObject *a = nullptr, *b = nullptr, *handlerObject = nullptr;
    CameraHandler* handler = nullptr;
};

TEST_F(CameraHandlerTest, AlternatesWithWholeSecondWaitsAlsoWhilePaused) {
    // A fixed seed makes the 30 rounds draw the same waits in every run, which lets the sets below
    // be compared exactly.
    eng::Random::Seed(7);
    eng::Time::SetTimeScale(0);  // the game paused: real-time waits still run out
    handlerObject->SetActive(true);
    // The first camera is expected as soon as the object is activated, before any frame has run.
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    std::set<int> firsts, seconds;
    for (int round = 0; round < 30; ++round) {
        double w0 = UntilSwitch(true);
        ASSERT_GT(w0, 0);
        EXPECT_FALSE(a->ActiveSelf());
        EXPECT_TRUE(b->ActiveSelf());
        double w1 = UntilSwitch(false);
        ASSERT_GT(w1, 0);
        EXPECT_TRUE(a->ActiveSelf());
        EXPECT_FALSE(b->ActiveSelf());
        firsts.insert(int(std::lround(w0)));
        seconds.insert(int(std::lround(w1)));
        // A wait is seen at the first 0.1 s step after it ends, so 3 s may measure as 3.1. The
        // margin of 0.11 allows that one step plus rounding in the sum, while 3.2 would fail.
        EXPECT_NEAR(w0, std::round(w0), 0.11);
        EXPECT_NEAR(w1, std::round(w1), 0.11);
    }
    // Equality works both ways: no wait may fall outside the range, and each value in it must turn
    // up at least once in the 30 rounds. The first camera holds for 2 to 5 s, the second for 3 to
    // 7 s.
    EXPECT_EQ(firsts, (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(seconds, (std::set<int>{3, 4, 5, 6, 7}));
    // The time scale is static, so it is put back for the tests that follow.
    eng::Time::SetTimeScale(1);
}

TEST_F(CameraHandlerTest, DisablingStopsItAndEnablingStartsFromTheFirstCamera) {
    handlerObject->SetActive(true);
    ASSERT_GT(UntilSwitch(true), 0);  // now on camera 1
    handler->SetEnabled(false);
    // Ten seconds is longer than the second camera's longest wait of 7 s, so a switch still
    // pending would show up here.
    EXPECT_EQ(UntilSwitch(false, 10), -1) << "stopped";
    handler->SetEnabled(true);
    // Enabling brings back the first camera at once, with no frame in between, although the second
    // was showing when the handler stopped.
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
}

// One camera gives nothing to alternate with. The 100 frames make 10 s, twice the first camera's
// longest wait, so a switch or a repeated message would have had time to appear.
TEST(CameraHandlerFewCameras, DoesNothingAndLogsOnce) {
    eng::LogCapture log;
    eng::Engine e;
    eng::GameObject* a = e.CreateObject("Only");
    eng::GameObject* h = e.CreateObject("Handler");
    h->SetActive(false);
    h->AddComponent<CameraHandler>()->CameraCutscene = {a};
    h->SetActive(true);
    for (int i = 0; i < 100; ++i) e.Frame(0.1f);
    EXPECT_TRUE(a->ActiveSelf());
    int lines = 0;
    for (auto& l : log.Lines()) lines += l.find("CameraHandler") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// A trigger box with the controller on it, six camera objects of which just the first is shown,
// and a visitor waiting outside the box.
class CameraControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (auto* g : {&sit, &watch, &smooth, &anim, &off1, &off2}) *g = e.CreateObject("Cam");
        for (auto* g : {watch, smooth, anim, off1, off2}) g->SetActive(false);
        eng::GameObject* zone = e.CreateObject("Zone");
        auto* box = zone->AddComponent<eng::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize({4, 4, 4});
        cc = zone->AddComponent<CameraController>();
        cc->cameraSitOfficers = sit;
        cc->watchOfficersForaSecond = watch;
        cc->SmoothFollowCamera = smooth;
        cc->AnimationCamera = anim;
        cc->ArmyOfficers1 = off1;
        cc->ArmyOfficers2 = off2;
        // Any body will do, whatever its tag.
        visitor = e.CreateObject("Anything");
        visitor->transform().SetPosition({0, 0, 50});
        // Kinematic, so gravity and contacts do not move it and it stays where the test puts it.
        visitor->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
        visitor->AddComponent<eng::BoxCollider>();
        // One frame with the visitor still outside, so that moving it in later counts as an entry.
        e.Frame(0.02f);
    }
    void Run(double s) {
        // Adding 0.5 rounds to the nearest frame. 6.9 / 0.02 may come out just under 345, and
        // plain truncation would then lose a frame.
        for (int i = 0, n = int(s / 0.02 + 0.5); i < n; ++i) e.Frame(0.02f);
    }
    eng::Engine e;
    eng::GameObject *sit, *watch, *smooth, *anim, *off1, *off2, *visitor;
    CameraController* cc = nullptr;
};

// The checks bracket each change, in seconds after the entry: the first camera still at 6.9, the
// watching camera and both officers at 7.1, the smooth camera by 9.1, the animation camera by
// 29.1. The menu must load between 38.7 and 39.3.
TEST_F(CameraControllerTest, PlaysTheSequenceOnAnyEntryThenLoadsTheMainMenuAtNormalSpeed) {
    visitor->transform().SetPosition({0, 0, 0});
    e.Frame(0.02f);  // the entry starts the sequence
    Run(6.9);
    EXPECT_TRUE(sit->ActiveSelf());
    EXPECT_FALSE(watch->ActiveSelf());
    Run(0.2);
    EXPECT_FALSE(sit->ActiveSelf());
    EXPECT_TRUE(watch->ActiveSelf() && off1->ActiveSelf() && off2->ActiveSelf());
    Run(2);
    EXPECT_FALSE(watch->ActiveSelf());
    EXPECT_TRUE(smooth->ActiveSelf());
    Run(20);
    EXPECT_TRUE(anim->ActiveSelf());
    EXPECT_FALSE(smooth->ActiveSelf());
    eng::Time::SetTimeScale(0.5f);  // a pause or slow motion must not follow into the menu
    // At half speed each 0.02 s frame advances game time by 0.01 s, so the durations are doubled
    // to cover 9.6 and then 0.6 s of game time.
    Run(9.6 * 2);
    EXPECT_NE(e.Get<eng::SceneManager>().ActiveSceneName(), "MainMenu");
    Run(0.6 * 2);
    EXPECT_EQ(e.Get<eng::SceneManager>().ActiveSceneName(), "MainMenu");
    EXPECT_EQ(eng::Time::TimeScale(), 1.f);
}

class MiniMapScene : public LevelFixture {};

TEST_F(MiniMapScene, TheMapCameraDrawsIntoTheImageOnTheDrivingScreenAboveTheTruck) {
    Load(1);
    StartDriving();
    Run(1);
    eng::GameObject* marker = eng::GameObject::FindWithTag("mapfollow");
    ASSERT_NE(marker, nullptr);
    auto* follow = e.FindObjectOfType<followMiniMap>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->player.Get(), marker);
    EXPECT_EQ(follow->gameObject().transform().Position(),
              marker->transform().Position() + eng::Vector3(0, 350, 0));
    auto* cam = follow->gameObject().GetComponent<eng::Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(cam->targetTexture.empty());
    bool shown = false;
    // The camera and the image are tied together by the same texture. The image counts only if its
    // parents are active too, and one such image is enough.
    for (eng::Image* img : e.FindObjectsOfType<eng::Image>())
        shown |= img->sprite == cam->targetTexture && img->gameObject().ActiveInHierarchy();
    EXPECT_TRUE(shown) << "an image on the driving screen shows the map";
    // Each layer is one bit of the mask, so layer 8 would be 256. A zero result means the main
    // camera skips the layer of the marker's first child.
    EXPECT_EQ(eng::Camera::Main()->cullingMask & (1 << marker->transform().GetChild(0)->gameObject().Layer()),
              0)
        << "the marker is for the map only";
}

TEST_F(MiniMapScene, IntroCamerasTakeTurnsWhileTheObjectiveIsReadAndGoWithIt) {
    Load(1);
    auto* h = e.FindObjectOfType<CameraHandler>();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->CameraCutscene.size(), 2u);
    EXPECT_TRUE(Up(h->CameraCutscene[0]));
    // The first camera holds for 2 to 5 whole seconds, whatever the random draw.
    int frames = 0;
    // The cap of 260 steps of 0.02 s is 5.2 s, a little over the longest wait of 5 s, so a camera
    // that never switches ends the loop and fails the check below.
    while (!Up(h->CameraCutscene[1]) && frames < 260) {
        Run(0.02);
        ++frames;
    }
    EXPECT_TRUE(Up(h->CameraCutscene[1])) << "switched within 5 s";
    // Two seconds are 100 steps; 95 leaves some slack at the start of the wait.
    EXPECT_GE(frames, 95) << "held at least 2 s";
    StartDriving();
    // Starting to drive must hide both cameras, whichever of them was showing.
    EXPECT_FALSE(Up(h->CameraCutscene[0]) || Up(h->CameraCutscene[1]));
}

}  // namespace
