// The passenger's pick-up and drop-off zones on a fixture (their bars, cut-scenes and the
// police reveal), the hint picture and the distance-controlled volume; then the whole ride
// played in the real gameplay scene.
#include <algorithm>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "core/GameConstant.h"
#include "core/PrefKeys.h"
#include "level/LevelEvents.h"
#include "level/LevelFixture.h"
#include "missions/MissionFixture.h"
#include "missions/ambience/DistanceOfObjects.h"
#include "missions/ambience/PlayinLevel1.h"
#include "missions/passenger/DropPassenger.h"
#include "missions/passenger/PassengerPicking.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Steps parking zones, a start-up hint and a volume control through simulated frames, and checks
// their timing just before and just after each change falls due. ZoneTest holds the cases that
// both zone types share, and PickUpTest and DropOffTest are the same template fixed to one type
// for what differs. A zone case calls Make, sets the fields that only its zone type has, calls
// Park and then reads gs, the bar and the scene objects. PassengerInLevel runs the same chain in
// loaded levels, where the drop-off zone stays hidden until the pick-up has ended. OneOf compares
// text by content, because a zone may show any of four messages.
bool OneOf(const std::string& s, const char* const (&set)[4]) {
    return std::any_of(std::begin(set), std::end(set), [&](const char* m) { return s == m; });
}

// Both zones on one fixture: the zone at the origin, the truck's cab collider inside it once
// the truck stands at z = -2.5.
template <class Zone>
class ZoneTest : public MissionFixture {
  protected:
    void SetUp() override {
        MissionFixture::SetUp();
        // The dialog starts hidden, so finding it active later proves that the zone opened it.
        dialog = Hidden("ObjectiveDialog");
        gs->ObjectiveDialog = dialog;
        eng::GameObject* t = e.CreateObject("ObjectiveText");
        t->transform().SetParent(&dialog->transform(), false);
        gs->objectiveText = objective = t->AddComponent<eng::Text>();
    }
    // Each test calls this itself, because withClip decides whether the cut-scene vehicle gets an
    // Animation at all. What the cut-scene must show (FakeCar, CutCamera) starts hidden and what
    // it must hide starts visible, so no check on them passes by default.
    void Make(bool withClip = true) {
        zoneObj = Trigger("Zone", {0, 0, 0}, {8, 3, 8});
        zoneObj->AddComponent<eng::MeshRenderer>();
        zone = zoneObj->AddComponent<Zone>();
        bar = e.CreateObject("Bar")->AddComponent<eng::Image>();
        zone->parkingfill = bar;
        zone->PlayerTaxi = car;
        fake = Hidden("FakeCar");
        if (withClip) Clip(fake);
        zone->FakeCar = fake;
        zone->MainCamera = mainCam = e.CreateObject("MainCamera");
        zone->PassengerPickingCamera = cutCam = Hidden("CutCamera");
        lady = e.CreateObject("Lady");
        Clip(lady)->playAutomatically = false;
        zone->Passenger = lady;
        // Only created here. The two zone types spell the field differently, arrow and Arrow, so a
        // test that needs it hooks it up after Make.
        arrow = e.CreateObject("Arrow");
        // The frame comes after the references are set, so whatever the zone does in its first
        // frame finds them in place.
        e.Frame(0.02f);
    }
    // Gives an object the one clip that the zones play by name. Automatic play is off, so
    // IsPlaying is true only if something started the clip. The timings in the tests rest on this
    // clip lasting 5.5 s.
    static eng::Animation* Clip(eng::GameObject* g) {
        auto* a = g->AddComponent<eng::Animation>();
        a->clips = {std::string("Take 001")};
        a->playAutomatically = false;
        return a;
    }
    eng::GameObject* Hidden(const std::string& name) {
        eng::GameObject* g = e.CreateObject(name);
        g->SetActive(false);
        return g;
    }
    // Into the zone, standing; true once the cut-scene has begun.
    bool Park(double seconds = 3.5) {
        // The bar gains about 0.3 a second, so it is full after roughly 3.33 s and the cut-scene
        // starts one frame later. The default of 3.5 s leaves a margin; tests that measure the
        // cut-scene pass 3.4 s, so that little of it has run when they begin to count.
        MoveCar({0, 0, -2.5f});
        Run(seconds);
        return zone->isParked;
    }
    eng::GameObject *zoneObj = nullptr, *fake = nullptr, *mainCam = nullptr, *cutCam = nullptr,
                    *lady = nullptr, *arrow = nullptr, *dialog = nullptr;
    Zone* zone = nullptr;
    eng::Image* bar = nullptr;
    eng::Text* objective = nullptr;
};

using Zones = ::testing::Types<PassengerPicking, DropPassenger>;
// Every TYPED_TEST is built once for each type in Zones. Both zone classes must therefore keep the
// members that Make and those tests use, under the same names: parkingfill, PlayerTaxi, FakeCar,
// MainCamera, PassengerPickingCamera, Passenger, isParked and Fill, as well as a PickPassenger
// that can be called by name.
TYPED_TEST_SUITE(ZoneTest, Zones);

TYPED_TEST(ZoneTest, TheBarFillsOnlyWhileTheCarStandsInsideAndOneBadFrameEmptiesIt) {
    // The base class depends on the type parameter, so inherited members are found only through
    // this->. For the same reason the GetComponent calls on them need the word template.
    this->Make();
    this->MoveCar({0, 0, -2.5f});
    this->Run(3.0);
    // Three seconds at 0.3 a second give 0.9, short of full, so the cut-scene cannot interfere. A
    // 0.02 s frame adds 0.006, so the tolerance of 0.02 allows for about three frames.
    EXPECT_NEAR(this->bar->fillAmount, 0.9f, 0.02f);
    this->MoveCar({0, 0, -40});
    EXPECT_EQ(this->bar->fillAmount, 0) << "leaving empties the bar";
    this->MoveCar({0, 0, -2.5f});
    this->Run(1.0);
    EXPECT_NEAR(this->bar->fillAmount, 0.3f, 0.02f) << "coming back starts from 0";
    // The speed is set directly while the car stays where it is, so this isolates the speed rule
    // from the rule about being inside. One frame is enough to lose the whole 0.3.
    PrefKeys::CarSpeed.SetTransient(5);  // one frame moving, still inside
    this->e.Frame(0.02f);
    EXPECT_EQ(this->bar->fillAmount, 0);
    PrefKeys::CarSpeed.SetTransient(0.9f);  // below 1 km/h counts as standing
    this->Run(1.0);
    EXPECT_NEAR(this->bar->fillAmount, 0.3f, 0.02f);
    EXPECT_FALSE(this->zone->isParked);
}

TYPED_TEST(ZoneTest, AFullBarTriggersOnTheNextFrameNotTheOneThatFilledIt) {
    this->Make();
    // The last argument keeps the move short, so the loop below sees the bar fill from near the
    // start.
    this->MoveCar({0, 0, -2.5f}, 1);
    // Filling takes about 167 frames of 0.02 s. The cap of 400 frames, 8 s, ends the loop if the
    // bar never fills, and the ASSERT after it then reports the failure.
    int frames = 0;
    while (this->zone->Fill() < 1 && frames++ < 400) this->e.Frame(0.02f);
    // Full must be exactly 1, not nearly 1: the fill has to be clamped, because steps of about
    // 0.006 do not add up to 1 evenly.
    ASSERT_EQ(this->zone->Fill(), 1.f);
    EXPECT_FALSE(this->zone->isParked);
    this->e.Frame(0.02f);
    EXPECT_TRUE(this->zone->isParked);
    EXPECT_EQ(this->bar->fillAmount, 0) << "the bar empties as the cut-scene starts";
    EXPECT_FALSE(this->bar->gameObject().ActiveSelf()) << "and goes with the zone's marker";
}

TYPED_TEST(ZoneTest, OnlyThePlayerVehiclesCarColliderFillsTheBarAndItBoardsOnce) {
    this->Make();
    this->gs->BUS = this->car;
    // Another vehicle's collider tagged "Car" inside the zone, and the truck's "Bus" one
    eng::GameObject* other = this->e.CreateObject("TrafficCar");
    other->SetTag("Car");
    // Kinematic, so that it neither falls nor is pushed out of the zone during the wait.
    other->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
    other->AddComponent<eng::BoxCollider>()->SetSize({2, 1, 2});
    other->transform().SetPosition({0, 0.5f, 1});
    // At z = 5 the cab is beyond the zone while the truck's other collider still reaches back into
    // it. Four seconds would fill the bar if either that collider or the traffic car counted.
    this->MoveCar({0, 0, 5.0f});
    this->Run(4);
    EXPECT_EQ(this->bar->fillAmount, 0);
    EXPECT_FALSE(this->zone->isParked);
    // Taken away before parking, so that the boarding that follows can come only from the player's
    // cab.
    other->SetActive(false);
    ASSERT_TRUE(this->Park());
    // A second start, by name, changes nothing: her clip goes on where it is.
    this->Run(1.0);
    // By now the clip has run for about a second: her time is near 1.1 s at the pick-up and near
    // 4.4 s at the drop-off, where it plays backwards. A restart would jump to 0 or to 5.5, far
    // outside the 0.05 allowed, while the single frame in between moves it by only 0.02.
    const double at = this->lady->template GetComponent<eng::Animation>()->State("Take 001")->time;
    // True says that the call by name found its method. That the call had no effect is shown by
    // the clip time below.
    EXPECT_TRUE(this->zone->Call("PickPassenger"));
    this->e.Frame(0.02f);
    EXPECT_NEAR(this->lady->template GetComponent<eng::Animation>()->State("Take 001")->time, at, 0.05);
}

TYPED_TEST(ZoneTest, WithoutTheCutSceneClipItLogsAndGoesOnShortly) {
    eng::LogCapture log;
    // The cut-scene vehicle gets no Animation here, so the zone has no clip length to wait for and
    // falls back to 1 s.
    this->Make(false);
    ASSERT_TRUE(this->Park());
    EXPECT_TRUE(log.Contains("'Zone': the cut-scene vehicle has no clip \"Take 001\"; going on after 1 s"));
    // Park has already used a little of that second, so 1.1 s more is past its end. With the usual
    // 5.5 s wait the vehicle would still be hidden here.
    this->Run(1.1);
    EXPECT_TRUE(this->car->ActiveSelf()) << "the vehicle is back";
    EXPECT_FALSE(this->fake->ActiveSelf());
}

TYPED_TEST(ZoneTest, ACutSceneThatEndsAfterTheLevelDoesNothing) {
    this->Make();
    ASSERT_TRUE(this->Park());
    // The level ends while the cut-scene is still running, so its ending is already due and has to
    // check the level's state when it arrives.
    this->gs->GameOver();
    // Ten seconds outlast both waits a zone can have, 5.5 s of clip and the 3 s police reveal
    // after it, so a late release would show up here.
    this->Run(10);
    EXPECT_FALSE(this->car->ActiveSelf()) << "no vehicle released behind the end dialog";
    EXPECT_FALSE(this->dialog->ActiveSelf());
}

using PickUpTest = ZoneTest<PassengerPicking>;

TEST_F(PickUpTest, TheLadyBoardsThroughTheCutSceneAndTheDropOffIsShown) {
    Make();
    // Hidden at first, as the drop-off must not be usable before she has boarded. The zone itself
    // has to show it.
    eng::GameObject* drop = Hidden("DropPosition");
    zone->DropPosition = drop;
    zone->arrow = arrow;
    ASSERT_TRUE(Park(3.4));
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(car->ActiveSelf());
    EXPECT_TRUE(fake->ActiveSelf());
    EXPECT_FALSE(mainCam->ActiveSelf());
    EXPECT_TRUE(cutCam->ActiveSelf());
    EXPECT_FALSE(zoneObj->GetComponent<eng::MeshRenderer>()->Enabled());
    EXPECT_TRUE(lady->GetComponent<eng::Animation>()->IsPlaying("Take 001"));
    // This is where the two zones differ: the drop-off stops the clock during its cut-scene and
    // the pick-up does not.
    EXPECT_TRUE(gs->IsGameStarted) << "the clock runs through the pick-up";
    // The cut-scene lasts the clip's 5.5 s.
    Run(5.4);
    EXPECT_FALSE(car->ActiveSelf());
    Run(0.2);
    EXPECT_TRUE(car->ActiveSelf());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(arrow->ActiveSelf());
    EXPECT_FALSE(lady->ActiveSelf());
    EXPECT_FALSE(fake->ActiveSelf());
    EXPECT_TRUE(mainCam->ActiveSelf());
    EXPECT_FALSE(cutCam->ActiveSelf());
    EXPECT_TRUE(drop->ActiveSelf());
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_TRUE(OneOf(objective->text, PassengerPicking::kMessages)) << objective->text;
    EXPECT_EQ(e.Find("Zone"), nullptr) << "the pick-up zone is gone";
}

using DropOffTest = ZoneTest<DropPassenger>;

TEST_F(DropOffTest, SheGetsOutThePoliceCarShowsAndTheEscapeBegins3sLater) {
    Make();
    eng::GameObject* police = Hidden("PoliceCar");
    eng::GameObject* policeCam = Hidden("PoliceCamera");
    zone->PoliceCar = police;
    zone->PoliceCamera = policeCam;
    zone->Arrow = arrow;
    ASSERT_TRUE(Park(3.4));
    EXPECT_FALSE(gs->IsGameStarted) << "the clock holds";
    EXPECT_FALSE(car->ActiveSelf());
    EXPECT_TRUE(fake->GetComponent<eng::Animation>()->IsPlaying("Take 001"));
    eng::AnimationState* her = lady->GetComponent<eng::Animation>()->State("Take 001");
    ASSERT_NE(her, nullptr);
    // Getting out is the boarding clip played in reverse. With a speed of -1 the time has to start
    // at the clip's end, since from 0 there would be nothing left to play.
    EXPECT_EQ(her->speed, -1.f);
    EXPECT_GT(her->time, 5.0) << "backwards from the clip's end";
    Run(2.0);
    EXPECT_NEAR(her->time, 5.5 - 2.0, 0.1);
    // Together with the 2.0 s above this makes 5.4 s, still short of the 5.5 s clip, so the clock
    // must be held and the police hidden. The 0.2 s that follows crosses the end.
    Run(3.4);
    EXPECT_FALSE(gs->IsGameStarted);
    EXPECT_FALSE(police->ActiveSelf());
    Run(0.2);
    EXPECT_TRUE(gs->IsGameStarted);
    EXPECT_TRUE(car->ActiveSelf());
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(lady->ActiveSelf());
    EXPECT_FALSE(fake->ActiveSelf());
    EXPECT_TRUE(police->ActiveSelf());
    EXPECT_TRUE(policeCam->ActiveSelf());
    EXPECT_FALSE(cutCam->ActiveSelf());
    // Two steps follow one another here. The end of the clip frees the truck and starts the clock
    // but hands the view to PoliceCamera; the main camera and the dialog come only with the second
    // step, 3 s later.
    EXPECT_FALSE(mainCam->ActiveSelf()) << "the driving camera waits for the escape";
    EXPECT_FALSE(dialog->ActiveSelf());
    // The reveal began up to about 0.15 s ago, so 2.8 s more reaches at most about 2.95 s, before
    // the 3 s are over. The next 0.2 s passes them.
    Run(2.8);
    EXPECT_FALSE(mainCam->ActiveSelf());
    Run(0.2);
    EXPECT_TRUE(mainCam->ActiveSelf());
    EXPECT_FALSE(policeCam->ActiveSelf());
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_TRUE(OneOf(objective->text, DropPassenger::kMessages)) << objective->text;
    EXPECT_FALSE(arrow->ActiveSelf()) << "no arrow on the escape";
    EXPECT_TRUE(zoneObj->ActiveSelf()) << "the drop-off zone stays, spent";
    // Leaving and returning is what would normally start a new fill, and 4 s is longer than the
    // 3.33 s a full bar takes. A spent zone must ignore both.
    MoveCar({0, 0, -40});
    MoveCar({0, 0, -2.5f});
    Run(4);
    EXPECT_EQ(bar->fillAmount, 0);
}

// ---- The hint picture ----

class HintTest : public MissionFixture {
  protected:
    // One start of a level that carries the hint: true when the picture showed.
    bool Start() {
        eng::GameObject* image = e.CreateObject("Hint");
        image->SetActive(false);
        eng::GameObject* holder = e.CreateObject("HintHolder");
        holder->AddComponent<PlayinLevel1>()->image = image;
        // One frame decides whether the picture shows. The checks that follow fall at about 2.92 s
        // and 3.12 s, on either side of the 3 s limit, and they hold for a start without a picture
        // too, since it then stays hidden throughout.
        e.Frame(0.02f);
        const bool shown = image->ActiveSelf();
        Run(2.9);
        EXPECT_EQ(image->ActiveSelf(), shown) << "shown for 3 s";
        Run(0.2);
        EXPECT_FALSE(image->ActiveSelf()) << "hidden after 3 s, every time";
        // Removes this start's component, so that the next Start meets only its own. The count
        // survives because it is kept in Prefs, not in the object.
        eng::Destroy(holder);
        return shown;
    }
};

TEST_F(HintTest, ShowsAtTheFirstThreeStartsForThreeSecondsEachAndNotAtTheFourth) {
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(Start()) << "start " << n;
        // The count rises only with a start that shows the picture, so it ends at 3 and the fourth
        // start leaves it there.
        EXPECT_EQ(eng::Prefs::GetInt("OnceAnim"), n);
    }
    EXPECT_FALSE(Start()) << "the fourth start";
    EXPECT_EQ(eng::Prefs::GetInt("OnceAnim"), 3);
}

TEST_F(HintTest, ADamagedCountReadsAsTheNearestOneThatExists) {
    // Below the range, -7 is read as 0, so the picture shows and the count is stored as 1, not -6.
    // Above it, 99 is read as 3 and nothing is shown.
    eng::Prefs::SetInt("OnceAnim", -7);
    EXPECT_TRUE(Start());
    EXPECT_EQ(eng::Prefs::GetInt("OnceAnim"), 1);
    eng::Prefs::SetInt("OnceAnim", 99);
    EXPECT_FALSE(Start());
    EXPECT_EQ(eng::Prefs::GetInt("OnceAnim"), 99) << "a count it does not show leaves the store alone";
}

// ---- The distance-controlled volume ----

TEST_F(MissionFixture, TheVolumeFallsLinearlyToSilenceAt150Units) {
    eng::GameObject* a = e.CreateObject("A");
    eng::GameObject* b = e.CreateObject("B");
    eng::GameObject* speaker = e.CreateObject("Siren");
    auto* source = speaker->AddComponent<eng::AudioSource>();
    auto* d = speaker->AddComponent<DistanceOfObjects>();
    d->target1 = a;
    d->target2 = b;
    // The expected volume is 1 - distance / 150, so 75 units give 0.5 and 120 give 0.2. From 150
    // on the formula reaches 0 or goes negative, as at 900, and must be held at 0.
    struct Case {
        float distance, volume;
    } cases[] = {{0, 1}, {75, 0.5f}, {120, 0.2f}, {150, 0}, {151, 0}, {900, 0}};
    for (const Case& c : cases) {
        // Neither object stands at the origin, so only the distance between them gives the right
        // figures, not a position taken alone.
        a->transform().SetPosition({10, 0, 10});
        b->transform().SetPosition({10, 0, 10 + c.distance});
        // A value that no case expects, set anew each time, so a frame that fails to write the
        // volume cannot pass on the result of the case before.
        source->SetVolume(0.77f);
        e.Frame(0.02f);
        EXPECT_NEAR(source->Volume(), c.volume, 1e-5) << c.distance << " units";
    }
    d->target2 = nullptr;  // one object missing: the volume is left alone
    source->SetVolume(0.77f);
    e.Frame(0.02f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.77f);
}

// The siren is ambience: it starts with its object only while sound is on and stops when the
// level ends, so it never wails behind the completion dialog.
TEST_F(MissionFixture, TheSirenFollowsTheSoundSettingAndStopsWithTheLevel) {
    // The setting is static and outlives this test, so it is put back at the end. The checks in
    // the loop are EXPECTs, which do not leave the function, so a failed one still reaches that
    // line.
    const bool before = PlayerPrefTags::isSoundOn;
    for (bool soundOn : {false, true}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        PlayerPrefTags::isSoundOn = soundOn;
        eng::GameObject* speaker = e.CreateObject("Siren");
        // Inactive while it is put together, so the siren's start-up runs only at SetActive(true),
        // with the clip and looping already set.
        speaker->SetActive(false);
        auto* source = speaker->AddComponent<eng::AudioSource>();
        source->SetClip("siren");
        // A looping clip does not run out by itself, so the silence after Completed has to come
        // from the component.
        source->loop = true;
        speaker->AddComponent<DistanceOfObjects>();
        speaker->SetActive(true);
        e.Frame(0.02f);
        EXPECT_EQ(source->IsPlaying(), soundOn);
        LevelEvents::Current().Completed.Raise();
        EXPECT_FALSE(source->IsPlaying());
        // Destroyed at once, so that the second pass starts with no siren left over from the
        // first.
        e.DestroyImmediate(speaker);
    }
    PlayerPrefTags::isSoundOn = before;
}

// ---- The ride in the real gameplay scene ----

class PassengerInLevel : public LevelFixture {
  protected:
    // The truck stood still with its cab in the zone.
    void StandIn(eng::Component& zone) {
        eng::GameObject* truck = gs().BUS.Get();
        truck->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
        // A yaw of 90 degrees turns the truck's forward direction from +z to +x. Standing 2.5
        // units back along x therefore puts the cab in the zone, just as z = -2.5 does on the
        // fixture. Being kinematic, the truck neither rolls nor drops while the bar fills.
        truck->transform().SetPosition(zone.transform().Position() + eng::Vector3{-2.5f, 1.0f, 0});
        truck->transform().SetEulerAngles({0, 90, 0});
    }
    eng::GameObject* Named(const char* name) { return e.Find(name); }
};

TEST_F(PassengerInLevel, LevelFivesLadyRidesToTheAirportAndThePoliceFollowWithoutEndingTheLevel) {
    Load(5);
    auto* pick = e.FindObjectOfType<PassengerPicking>();
    // The argument true includes inactive objects, which is needed because the drop-off zone is
    // still hidden when the level starts.
    auto* drop = e.FindObjectOfType<DropPassenger>(true);
    ASSERT_NE(pick, nullptr);
    ASSERT_NE(drop, nullptr);
    EXPECT_FALSE(drop->gameObject().ActiveInHierarchy()) << "the airport's zone waits for her";
    EXPECT_FALSE(Up(drop->PoliceCar));
    ASSERT_TRUE(pick->parkingfill && drop->parkingfill);
    EXPECT_TRUE(pick->parkingfill->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(drop->parkingfill->gameObject().ActiveInHierarchy()) << "one bar at a time";
    eng::GameObject* truck = gs().BUS.Get();
    eng::GameObject* cam = gs().vehicleCam.Get();
    StartDriving();

    StandIn(*pick);
    Run(3.5);
    ASSERT_TRUE(pick->isParked);
    EXPECT_FALSE(truck->ActiveSelf());
    EXPECT_FALSE(cam->ActiveSelf());
    EXPECT_TRUE(Up(pick->PassengerPickingCamera));
    EXPECT_TRUE(Up(pick->FakeCar));
    EXPECT_FALSE(Up(gs().controls[0])) << "no pedals in the cut-scene";
    EXPECT_FALSE(pick->parkingfill->gameObject().ActiveInHierarchy()) << "nor the zone's bar";
    const eng::Vector3 stood = truck->transform().Position();
    // The cut-scene began about 0.15 s before this, so it is now past its 5.5 s and the truck has
    // been released.
    Run(5.6);
    EXPECT_TRUE(truck->ActiveSelf());
    EXPECT_TRUE(cam->ActiveSelf());
    eng::Vector3 moved = truck->transform().Position() - stood;
    // StandIn raised the truck by 1 unit and it may settle once released, so only the horizontal
    // distance is compared.
    moved.y = 0;
    EXPECT_LT(glm::length(moved), 0.05f) << "back where it stood";
    EXPECT_TRUE(drop->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(drop->parkingfill->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(Up(gs().ObjectiveDialog));
    EXPECT_TRUE(OneOf(gs().objectiveText->text, PassengerPicking::kMessages)) << gs().objectiveText->text;
    ASSERT_TRUE(Click("okButtonClicked"));
    e.Frame(0.02f);
    EXPECT_TRUE(Up(gs().controls[0])) << "confirming brings the pedals back";
    EXPECT_FALSE(truck->GetComponent<eng::Rigidbody>()->IsKinematic());

    StandIn(*drop);
    Run(3.5);
    ASSERT_TRUE(drop->isParked);
    EXPECT_FALSE(drop->parkingfill->gameObject().ActiveInHierarchy());
    const float clock = gs().totalTime;
    // About 5.35 s into the cut-scene, still before its end, so the clock must read exactly what
    // it did. The 0.3 s that follows passes 5.5 s and brings the police.
    Run(5.2);
    EXPECT_FLOAT_EQ(gs().totalTime, clock) << "the clock holds through the drop-off";
    Run(0.3);
    ASSERT_TRUE(Up(drop->PoliceCar));
    EXPECT_TRUE(Up(drop->PoliceCamera));
    EXPECT_FALSE(drop->parkingfill->gameObject().ActiveInHierarchy()) << "its bar goes with her";
    EXPECT_FALSE(cam->ActiveSelf());
    EXPECT_TRUE(truck->ActiveSelf());
    Run(3.0);
    EXPECT_TRUE(cam->ActiveSelf());
    EXPECT_TRUE(OneOf(gs().objectiveText->text, DropPassenger::kMessages)) << gs().objectiveText->text;
    ASSERT_TRUE(Click("okButtonClicked"));
    // The police come after the standing truck, stop short of it and never end the level.
    const eng::Vector3 from = drop->PoliceCar->transform().Position();
    // Long enough for the police car to cover the way to the truck, which nobody drives meanwhile.
    // An ending caused by its arrival would therefore show in the checks below.
    Run(40);
    const eng::Vector3 to = drop->PoliceCar->transform().Position();
    EXPECT_GT(glm::length(to - from), 10.f) << "the police car set off";
    eng::Vector3 gap = to - truck->transform().Position();
    gap.y = 0;
    EXPECT_GT(glm::length(gap), 3.f) << "it stops short of the truck";
    EXPECT_FALSE(gs().isGameComplete);
    EXPECT_FALSE(Up(gs().LevelFailDialog));
    EXPECT_FALSE(Up(gs().LevelCompleteDialog));
    EXPECT_LT(eng::Prefs::GetInt("XP"), 1) << "nothing but the depot's zone completes it";
}

TEST_F(PassengerInLevel, LevelOnesHintShowsForThreeSecondsOnceTheMissionIsConfirmed) {
    {
        // A second game in its own block, so that it is torn down before level 1 is loaded. Its
        // zero also shows that the count of 1 found below comes from level 1.
        FreshGameplay other;
        other.Load(5);
        other.engine.Frame(0.02f);
        EXPECT_EQ(eng::Prefs::GetInt("OnceAnim"), 0) << "level 5 does not carry the hint";
    }
    Load(1);
    auto* holder = e.FindObjectOfType<PlayinLevel1>(true);
    ASSERT_TRUE(holder && holder->image);
    eng::GameObject* hint = holder->image.Get();
    EXPECT_FALSE(hint->ActiveInHierarchy()) << "not behind the mission dialog";
    // The start is counted on loading, before the picture can be seen.
    EXPECT_EQ(eng::Prefs::GetInt("OnceAnim"), 1);
    // Longer than the 3 s display time, while the mission dialog is still open. If the time ran
    // from loading, the picture would be over before the OK; it has to run from the confirmation.
    Run(5);
    EXPECT_TRUE(Click("okButtonClicked")) << "the hint lets the objective's OK through";
    e.Frame(0.02f);
    EXPECT_TRUE(hint->ActiveInHierarchy()) << "shown once the mission is confirmed";
    Run(2.9);
    EXPECT_TRUE(hint->ActiveInHierarchy());
    Run(0.2);
    EXPECT_FALSE(hint->ActiveInHierarchy());
}

// The autopilot plays level 5 as a player who has opened it would: both cut-scenes, the police
// behind, the depot, with a quarter of the clock to spare.
TEST_F(PassengerInLevel, TheAutopilotDropsHerAtTheAirportAndParksAtTheDepot) {
    CustomAnalytics::analyticsReady = true;
    // Events() is compared as a whole list at the end, so anything sent earlier would spoil the
    // match.
    eng::AnalyticsService::Instance().ClearSent();
    eng::Prefs::SetInt("TotalLevelsUnlocked", 5);  // a player who has come this far
    Load(5);
    auto* pick = e.FindObjectOfType<PassengerPicking>();
    auto* drop = e.FindObjectOfType<DropPassenger>(true);
    ASSERT_NE(pick, nullptr);
    ASSERT_NE(drop, nullptr);
    // The clock counts down, so its value right after loading is the full limit, and what is left
    // at the end can be compared with a quarter of it.
    const float limit = gs().totalTime;
    app::Autopilot pilot;
    pilot.pressNext = false;
    bool sawPolice = false;
    // The pilot acts first and the frame then plays out its input. The loop has no limit of its
    // own and relies on the pilot to reach an outcome. The police are looked at in every frame, so
    // the final check does not depend on their still being shown at the end.
    while (pilot.Result() == app::Autopilot::Outcome::Running) {
        pilot.Step();
        e.Frame(0.02f);
        sawPolice = sawPolice || Up(drop->PoliceCar);
    }
    ASSERT_EQ(pilot.Result(), app::Autopilot::Outcome::Completed) << pilot.Message();
    EXPECT_TRUE(drop->isParked) << "she was dropped at the airport";
    EXPECT_TRUE(sawPolice);
    EXPECT_GE(gs().totalTime, 0.25f * limit) << "a quarter of the clock left";
    EXPECT_EQ(eng::Prefs::GetInt("XP"), 2000);
    // Finishing the highest level opened so far unlocks the next one, so the 5 stored before
    // loading becomes 6.
    EXPECT_EQ(eng::Prefs::GetInt("TotalLevelsUnlocked"), 6);
    EXPECT_GE(eng::Prefs::GetInt("scene5Stars"), 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"User_Started_LevelNo_5", "User_Completed_LevelNo_5"}));
}

}  // namespace
