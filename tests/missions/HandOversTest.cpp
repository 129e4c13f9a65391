// The vehicle switch zone and the trailer coupling on a fixture, then each hand-over played in
// the real gameplay scene: the level goes on with the new vehicle.
#include "core/PrefKeys.h"
#include "missions/MissionFixture.h"
#include "missions/hand_overs/JointScript.h"
#include "missions/hand_overs/SwitchToTruck.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Plays the two kinds of hand-over, first on hand-built objects with exact timings, then in the
// loaded gameplay scene. The fixture tests build a zone or a coupling, move the car into it, step
// the engine and read back what was shown, hidden and stored. The scene tests load a level, bring
// about the hand-over and check that controls, camera, arrow and dashboard follow the new vehicle.
// The "CheckPointStatus" preference ties the two together: it turns 1 once a hand-over is
// finished, and a restart that finds it at 1 begins with the new vehicle.
class SwitchTest : public MissionFixture {
  protected:
    // Builds the zone with its objects in the state they have before the switch, so that a later
    // flip of ActiveSelf can be put down to the script. Without the cut-scene the fake car carries
    // no animator, which sends the zone down its fallback path. Has to run before the car is
    // moved, as the members below are null until then.
    void Make(bool withCutScene = true) {
        zoneObj = Trigger("Zone", {0, 0, 0}, {8, 3, 8});
        zone = zoneObj->AddComponent<SwitchToTruck>();
        bar = e.CreateObject("Bar")->AddComponent<eng::Image>();
        // Half full on purpose: the first check for 0 then shows that the zone cleared the bar,
        // which a bar that starts empty could not show.
        bar->fillAmount = 0.5f;
        zone->parkingfill = bar;
        zone->Car = car;
        fake = Hidden("FakeCar");
        if (withCutScene) {
            auto* anim = fake->AddComponent<eng::Animator>();
            anim->controller = std::string("SwitchCutScene");
            // Starts disabled, so that its being enabled later marks the moment the zone begins
            // the cut-scene.
            anim->SetEnabled(false);
        }
        zone->FakeCar = fake;
        second = Hidden("SecondTruck");
        zone->FakeCar2 = second;
        zone->FinalParking = final = Hidden("FinalParking");
        zone->playerDot = dot = Hidden("PlayerDot");
        zone->closeGate = closed = Hidden("CloseGate");
        zone->openGate = open = e.CreateObject("OpenGate");
        zone->MainCamera = mainCam = e.CreateObject("MainCamera");
        zone->ParkingCamera = parkCam = Hidden("ParkingCamera");
        // One frame lets the new components start and update once before the car arrives.
        e.Frame(0.02f);
    }
    eng::GameObject* Hidden(const std::string& name) {
        eng::GameObject* g = e.CreateObject(name);
        g->SetActive(false);
        return g;
    }
    // Plain pointers to objects held by the engine. Most mirror a field of the zone, so that a
    // test can still read the object after the zone has acted on it.
    eng::GameObject *zoneObj = nullptr, *fake = nullptr, *second = nullptr, *final = nullptr, *dot = nullptr,
                    *closed = nullptr, *open = nullptr, *mainCam = nullptr, *parkCam = nullptr;
    SwitchToTruck* zone = nullptr;
    eng::Image* bar = nullptr;
};

// The bar gains about 0.3 a second while the cab is inside and "CarSpeed" is 0. The tolerance of
// 0.02 is a little over three frames of filling, at 0.006 a frame. The second 0.3 is what tells a
// reset from a pause: had the moving frame merely paused the bar, it would stand near 0.6.
TEST_F(SwitchTest, TheBarFillsOnlyWhileTheCabStandsInsideAndOneBadFrameEmptiesIt) {
    Make();
    EXPECT_EQ(bar->fillAmount, 0) << "outside the zone the bar is empty";
    MoveCar({0, 0, -2.5f});  // the cab collider inside
    Run(1);
    EXPECT_NEAR(bar->fillAmount, 0.3f, 0.02f);
    PrefKeys::CarSpeed.SetTransient(5);  // one moving frame
    e.Frame(0.02f);
    EXPECT_EQ(bar->fillAmount, 0);
    PrefKeys::CarSpeed.SetTransient(0);
    Run(1);
    EXPECT_NEAR(bar->fillAmount, 0.3f, 0.02f);
    // No Run follows, so the frames stepped by MoveCar itself are what lets the zone notice that
    // the cab has left.
    MoveCar({0, 0, -40});
    EXPECT_EQ(bar->fillAmount, 0) << "leaving the zone empties the bar";
    EXPECT_FALSE(zone->isParked);
}

// Follows the whole timeline: the bar is full at about 3.33 s, the animator starts 0.5 s later,
// its drive takes 3 s, and the switch comes with the state "End". The checks sit just before and
// just after these moments, so a change to a delay in the script or to the length of the clip
// shows up here.
TEST_F(SwitchTest, AFullBarPlaysTheCutSceneAndItsEndStateSwitchesTheVehicle) {
    Make();
    MoveCar({0, 0, -2.5f});
    // At 0.3 a second the bar stands near 0.99 after 3.3 s, so nothing is parked yet; the next 0.1
    // s carries it past 1.
    Run(3.3);
    EXPECT_FALSE(zone->isParked);
    Run(0.1);
    ASSERT_TRUE(zone->isParked);
    EXPECT_TRUE(car->ActiveSelf()) << "the first vehicle stays, parked";
    // Both tags have to be gone for this to pass, since either one left in place makes the
    // condition true. Trigger scripts tell the player's vehicle by these tags.
    EXPECT_FALSE(bus->CompareTag("Bus") || cab->CompareTag("Car")) << "and is the player's no more";
    EXPECT_TRUE(fake->ActiveSelf());
    EXPECT_FALSE(mainCam->ActiveSelf());
    EXPECT_TRUE(parkCam->ActiveSelf());
    auto* anim = fake->GetComponent<eng::Animator>();
    EXPECT_FALSE(anim->Enabled()) << "the cut-scene waits 0.5 s";
    Run(0.5);
    EXPECT_TRUE(anim->Enabled());
    // The flag is still 0 during the cut-scene, so a restart at this point would not count the
    // switch as done.
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 0);
    // That makes 3.3 s since parking, still short of the 3.5 s that the wait of 0.5 s and the
    // drive of 3 s add up to.
    Run(2.8);
    EXPECT_FALSE(zone->IsCarSwitched()) << "the cut-scene's drive lasts 3 s";
    // Steps at most 40 frames, or 0.8 s, across the expected moment, so a switch that never comes
    // ends in the assertion below and not in an endless loop. The state is read before the frame
    // is stepped, because the claim is about the frame that begins in "End".
    for (int i = 0; i < 40 && !zone->IsCarSwitched(); ++i) {
        const bool atEnd = anim->CurrentStateName() == "End";
        e.Frame(0.02f);
        if (atEnd) {
            EXPECT_TRUE(zone->IsCarSwitched()) << "the first frame in \"End\" switches";
        }
    }
    ASSERT_TRUE(zone->IsCarSwitched());
    EXPECT_TRUE(car->ActiveSelf());
    EXPECT_FALSE(fake->ActiveSelf());
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_TRUE(mainCam->ActiveSelf());
    EXPECT_FALSE(parkCam->ActiveSelf());
    EXPECT_TRUE(final->ActiveSelf());
    EXPECT_TRUE(dot->ActiveSelf());
    EXPECT_FALSE(open->ActiveSelf());
    EXPECT_TRUE(closed->ActiveSelf());
    // The zone hides itself but is not destroyed, which is why IsCarSwitched can still be asked
    // afterwards.
    EXPECT_FALSE(zoneObj->ActiveSelf());
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 1);
    EXPECT_EQ(gs->BUS.Get(), second) << "the level goes on with the second vehicle";
}

// Without an animator nothing can report the state "End", so the zone must not wait for it
// forever. It logs once the usual 0.5 s are over and switches about a second after that.
TEST_F(SwitchTest, WithoutACutSceneEndingInEndItLogsAndSwitchesShortly) {
    // Created before Make, so that messages from the zone's start are captured as well.
    eng::LogCapture log;
    Make(false);
    MoveCar({0, 0, -2.5f});
    Run(3.4);
    ASSERT_TRUE(zone->isParked);
    Run(0.5);
    EXPECT_TRUE(log.Contains("SwitchToTruck: 'Zone' has no cut-scene animator ending in state \"End\""));
    EXPECT_FALSE(zone->IsCarSwitched());
    // One frame more than a second, so that the fallback delay has run out whichever side of the
    // frame it ends on.
    Run(1.02);
    EXPECT_TRUE(zone->IsCarSwitched());
    EXPECT_TRUE(second->ActiveSelf());
}

// With the car at 4 the cab has passed the zone's edge, also at 4, and the "Bus" collider behind
// it is still inside. A full second would have brought the bar to 0.3 had that collider counted.
TEST_F(SwitchTest, AnOtherColliderDoesNotFillTheBar) {
    Make();
    MoveCar({0, 0, 4.0f});  // only the "Bus" collider inside
    Run(1);
    EXPECT_EQ(bar->fillAmount, 0);
}

// Sets up a coupling with a tractor, a trailer and the level's objective dialog. The dialog
// matters because a coupling is finished in two steps: contact swaps the vehicles, and the OK
// button then writes the flag and shows the parking place.
class JointTest : public MissionFixture {
  protected:
    void SetUp() override {
        MissionFixture::SetUp();
        // The joint sits 4 behind the car's origin. The coupling reaches from -1 to 1 along z, so
        // the car has to stand near 4 for the joint to touch it, and by then the other colliders
        // have gone through.
        joint = Collider("Joint", -4.0f);
        dialog = e.CreateObject("ObjectiveDialog");
        dialog->SetActive(false);
        eng::GameObject* okObj = e.CreateObject("Ok");
        okObj->transform().SetParent(&dialog->transform(), false);
        ok = okObj->AddComponent<eng::Button>();
        // Wires the button to the level controller by operation name, so a Click in a test takes
        // the same route as one in the game.
        eng::Binding b;
        b.target = &gs->gameObject();
        b.operation = "okButtonClicked";
        ok->onClick.push_back(b);
        gs->ObjectiveDialog = dialog;
        gs->objectiveText = e.CreateObject("ObjectiveText")->AddComponent<eng::Text>();
        gs->levelStarted = true;
        gs->BUS = car;
        coupling = Trigger("Coupling", {0, 0, 0}, {6, 3, 2});
        js = coupling->AddComponent<JointScript>();
        js->Front = car;
        js->Back = back = e.CreateObject("Trailer");
        js->cameraView = view = e.CreateObject("CameraView");
        js->FrontPos = e.CreateObject("FrontPos");
        // Differs from the places the tests drive the car to, so that finding the tractor at -7
        // proves the script moved it.
        js->FrontPos->transform().SetPosition({0, 0, -7});
        js->FinalTruck = finalTruck = e.CreateObject("FinalTruck");
        finalTruck->SetActive(false);
        js->ParkingPosition = parking = e.CreateObject("ParkingPosition");
        parking->SetActive(false);
        // The frame in which the coupling starts up; the first test relies on it to have hidden
        // the camera view.
        e.Frame(0.02f);
    }
    eng::GameObject *joint = nullptr, *dialog = nullptr, *coupling = nullptr, *back = nullptr,
                    *view = nullptr, *finalTruck = nullptr, *parking = nullptr;
    eng::Button* ok = nullptr;
    JointScript* js = nullptr;
};

// Covers both steps in order. Contact must swap the vehicles and open the dialog but leave the
// flag at 0, as a restart before the confirmation should not skip the coupling; the click then
// writes 1.
TEST_F(JointTest, OnlyTheJointAttachesAndTheFlagWaitsForTheDialogsConfirmation) {
    eng::GameObject* mark = e.CreateObject("Chekpoint");
    EXPECT_FALSE(view->ActiveSelf()) << "the camera view starts hidden";
    // Here the joint is at -6, well short of the coupling's edge at -1.
    MoveCar({0, 0, -2.0f});  // the cab and body colliders pass, the joint is still outside
    EXPECT_FALSE(js->IsJoint());
    MoveCar({0, 0, 4.0f});
    ASSERT_TRUE(js->IsJoint());
    EXPECT_FALSE(car->ActiveSelf());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_NEAR(car->transform().Position().z, -7, 1e-4) << "the tractor is set to FrontPos";
    EXPECT_FALSE(back->ActiveSelf());
    EXPECT_TRUE(finalTruck->ActiveSelf());
    EXPECT_EQ(gs->BUS.Get(), finalTruck);
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_EQ(gs->objectiveText->text, "Transport the millitary supplies to the destination");
    EXPECT_FALSE(gs->isForward) << "the driving direction is toggled";
    // Destruction takes effect with the frame, so the marker is looked up only after one more has
    // been stepped.
    e.Frame(0.02f);
    EXPECT_EQ(e.Find("Chekpoint"), nullptr);
    (void)mark;
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 0) << "attachment alone writes no flag";
    EXPECT_FALSE(parking->ActiveSelf());

    ASSERT_TRUE(ok->Click());
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 1);
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_TRUE(parking->ActiveSelf());
    EXPECT_FALSE(dialog->ActiveSelf());
}

// No "Chekpoint" object is created here, so the attachment also has to get through a lookup that
// finds nothing.
TEST_F(JointTest, ASecondContactDoesNothingAndAMissingChekpointIsSkipped) {
    gs->isForward = false;  // the player had put it in reverse, then the toggle...
    eng::LogCapture log;
    MoveCar({0, 0, 4.0f});
    ASSERT_TRUE(js->IsJoint());
    EXPECT_TRUE(gs->isForward) << "...is a toggle, not a set";
    ASSERT_TRUE(ok->Click());
    // Puts the flag back to 0, so that a second attachment could not hide behind the 1 left by the
    // first.
    eng::Prefs::SetInt("CheckPointStatus", 0);
    // The attachment switched the car off, and an inactive car touches nothing; it is woken and
    // taken well away so that the next move is a fresh contact.
    car->SetActive(true);
    MoveCar({0, 0, -40});
    MoveCar({0, 0, 4.0f});
    EXPECT_TRUE(gs->isForward) << "a second contact toggles nothing";
    EXPECT_FALSE(dialog->ActiveSelf());
    // The button is a child of the closed dialog, so the player has no way to confirm a second
    // time.
    ASSERT_FALSE(ok->gameObject().ActiveInHierarchy());
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 0);
}

// One OK button serves both the level's opening objective and the coupling. Before the attachment
// a click must close the former without finishing the latter.
TEST_F(JointTest, TheConfirmationBeforeAttachmentIsTheLevelsOwn) {
    dialog->SetActive(true);
    ASSERT_TRUE(ok->Click());  // the level's objective, read at the start
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 0);
    EXPECT_FALSE(parking->ActiveSelf());
}

}  // namespace

// ---- In the real gameplay scene --------------------------------------------------------------

#include "core/FindTagged.h"
#include "core/LevelRestart.h"
#include "level/FinalSelectedBus.h"
#include "level/HandOverChecks.h"
#include "level/LevelFixture.h"
#include "missions/checkpoints/ArrowHandlerScript.h"
#include "platform/packages/vehicle/DrivingCamera.h"
#include "platform/packages/vehicle/DrivingInput.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "vehicle/DashBoardControls.h"

namespace {

// Counted from one, as Load takes it; the level's entry in the levels list is therefore at index
// 5.
constexpr int kTrailerLevel = 6;

// Gives the scene tests one shared check for who is being driven, so that the two kinds of
// hand-over are held to the same standard.
class HandOversInLevel : public LevelFixture {
  protected:
    // The driving controls, the camera and the level controller all have this vehicle.
    void ExpectDriving(eng::GameObject* vehicle) {
        // A failed ASSERT returns from this helper alone and the calling test goes on, so further
        // failures after it may be mere consequences.
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(gs().BUS.Get(), vehicle);
        auto* vc = vehicle->GetComponent<eng::VehicleController>();
        ASSERT_NE(vc, nullptr);
        // Compares the controller itself and not just its presence, since the first vehicle has a
        // controller too and could still be receiving the input.
        EXPECT_EQ(e.Get<eng::DrivingInput>().Driven(), vc);
        auto* cam = e.FindObjectOfType<eng::DrivingCamera>();
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(cam->target.Get(), &vehicle->transform());
        EXPECT_NE(FindTaggedInTree(vehicle, "arrow"), nullptr) << "the guidance arrow rides on it";
        auto* dash = e.FindObjectOfType<DashBoardControls>(true);
        ASSERT_NE(dash, nullptr);
        EXPECT_EQ(dash->frontLight.Get(), FindTaggedInTree(vehicle, "FrontLight"))
            << "the dashboard's lights are its";
    }
};

// Every switch level, driven up in one of the garage's vehicles: the switch hands the level to
// the second truck and leaves the first vehicle parked where it stood; a restart begins with
// the second truck and the first one parked in the zone.
struct SwitchCase {
    // The level counts from one, while the vehicle is an index from zero into the Vehicles list
    // and the value stored as "Selected Bus".
    int level, vehicle;
};
class SwitchLevel : public HandOversInLevel, public ::testing::WithParamInterface<SwitchCase> {};
INSTANTIATE_TEST_SUITE_P(Levels, SwitchLevel,
                         ::testing::Values(SwitchCase{7, 1}, SwitchCase{9, 5}, SwitchCase{10, 3}),
                         [](const auto& info) {
                             // Yields names such as Level7Vehicle1. GoogleTest accepts only
                             // letters, digits and underscores here, and the names have to differ.
                             return "Level" + std::to_string(info.param.level) + "Vehicle" +
                                    std::to_string(info.param.vehicle);
                         });

TEST_P(SwitchLevel, TheSwitchHandsTheLevelToTheSecondTruckAndARestartBeginsWithIt) {
    const auto [level, vehicle] = GetParam();
    // Has to be stored before Load, as the scene picks the vehicle while it starts; the assertion
    // on the first vehicle below checks that it did.
    eng::Prefs::SetInt("Selected Bus", vehicle);
    Load(level);
    auto* zone = e.FindObjectOfType<SwitchToTruck>();
    ASSERT_NE(zone, nullptr);
    eng::GameObject* first = gs().BUS.Get();
    ASSERT_EQ(first, FinalSelectedBus::Sbh->Vehicles[size_t(vehicle)].Get());
    StartDriving();
    // Kinematic, so that the vehicle stays where it is put while the bar fills and does not roll
    // or drop, which would count as moving.
    first->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
    first->transform().SetPosition(zone->transform().Position() + eng::Vector3{0, 1.2f, 0});
    first->transform().SetRotation(zone->transform().Rotation());  // along the road
    // Longer than the 3.33 s the bar took on the fixture, and the second run of 4 s likewise
    // outlasts the cut-scene with its wait.
    Run(4.0);
    ASSERT_TRUE(zone->isParked);
    // Taken between parking and switching, so the comparison below shows that the switch itself
    // does not shift the vehicle.
    const eng::Vector3 stood = first->transform().Position();
    handover_checks::ExpectParked(first);
    Run(4.0);
    ASSERT_TRUE(zone->IsCarSwitched());
    eng::GameObject* second = e.Find("SecondTruck");
    ExpectDriving(second);
    handover_checks::ExpectParked(first);
    EXPECT_LT(glm::length(first->transform().Position() - stood), 0.05f) << "where it was left";
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 1);
    // The second truck drives, and "CarSpeed" is its speed.
    eng::DriverInput full;
    full.throttle = 1;
    // Fifty frames of 0.02 s, one second at full throttle. The input is handed over anew before
    // each frame.
    for (int i = 0; i < 50; ++i) {
        second->GetComponent<eng::VehicleController>()->DriveBy(full);
        e.Frame(0.02f);
    }
    EXPECT_GT(PrefKeys::CarSpeed.Get(), 1);

    // The restart replaces the scene, so the pointers taken before it are no longer usable. The
    // zone and the first vehicle are looked up again below before they are used.
    gs().restartButtonClicked();
    e.Frame(0.02f);
    e.Frame(0.02f);
    Run(0.1);
    // The zone of the level played (the other levels' zones wait, hidden, in the same scene).
    zone = gs().levels[size_t(level - 1)]->GetComponentInChildren<SwitchToTruck>(true);
    ASSERT_NE(zone, nullptr);
    // Measured in the zone's own space, where z runs along the road, so the limits hold whichever
    // way the level's road points.
    const eng::Vector3 ahead =
        zone->transform().InverseTransformPoint(e.Find("SecondTruck")->transform().Position());
    EXPECT_GT(ahead.z, 8) << "the restart begins past the switch zone, on the road on";
    // No time is spent on the bar or the cut-scene: the stored flag alone has to bring the zone to
    // its finished state.
    EXPECT_TRUE(zone->IsCarSwitched()) << "the restart completes the switch at once";
    EXPECT_FALSE(zone->gameObject().ActiveSelf());
    ExpectDriving(e.Find("SecondTruck"));
    first = FinalSelectedBus::Sbh->Vehicles[size_t(vehicle)].Get();
    handover_checks::ExpectParked(first);
    const eng::Vector3 left = zone->transform().InverseTransformPoint(first->transform().Position());
    EXPECT_LT(std::fabs(left.x), 1.f) << "left in the zone";
    EXPECT_LT(std::fabs(left.z), 1.f);
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 1);
    EXPECT_EQ(gs().objectiveText->text, "Transport the millitary supplies to the destination");
    // Released with the engine start, it settles on its wheels in the zone and stays there.
    StartDriving();
    Run(3.0);
    const eng::Vector3 settled = zone->transform().InverseTransformPoint(first->transform().Position());
    EXPECT_LT(std::fabs(settled.z - left.z), 0.3f) << "its brakes hold";
    EXPECT_GT(settled.y, -0.3f) << "on the road, not through it";
    EXPECT_LT(settled.y, 1.1f) << "down on its wheels";
    // A dot product of 0.99 allows a tilt of about 8 degrees, enough for a sloping road but not
    // for a vehicle on its side.
    EXPECT_GT(glm::dot(first->transform().Up(), eng::Vector3(0, 1, 0)), 0.99f);
    handover_checks::ExpectParked(first);  // the engine start woke nothing of it
    if (vehicle == 1) handover_checks::ExpectSameHandling(e.Find("SecondTruck"), first);
}

// The scene's version of the two-step coupling: contact gives the level to "CombinedTruck" at
// once, and the flag and the parking place follow with OK.
TEST_F(HandOversInLevel, TheTrailerLevelHandsTheLevelToTheCombinedTruckOnTheDialogsOk) {
    Load(kTrailerLevel);
    auto* js = e.FindObjectOfType<JointScript>();
    ASSERT_NE(js, nullptr);
    ASSERT_NE(e.Find("Chekpoint"), nullptr);
    eng::GameObject* tractor = gs().BUS.Get();
    StartDriving();
    tractor->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
    // The same 4 ahead as on the fixture. Together with the zero rotation set next, the tractor's
    // tail points back at the coupling.
    tractor->transform().SetPosition(js->transform().Position() + eng::Vector3{0, 1.2f, 4.0f});
    tractor->transform().SetEulerAngles({0, 0, 0});
    Run(0.1);
    ASSERT_TRUE(js->IsJoint());
    ExpectDriving(e.Find("CombinedTruck"));
    EXPECT_TRUE(Up(gs().ObjectiveDialog));
    EXPECT_EQ(gs().objectiveText->text, "Transport the millitary supplies to the destination");
    EXPECT_EQ(e.Find("Chekpoint"), nullptr);
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 0);
    ASSERT_TRUE(Click("okButtonClicked"));
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 1);
    EXPECT_TRUE(Up(js->ParkingPosition));
    // The tractor was made kinematic by this test; the truck that takes over must be free to move.
    EXPECT_FALSE(e.Find("CombinedTruck")->GetComponent<eng::Rigidbody>()->IsKinematic());
    handover_checks::ExpectSameHandling(e.Find("CombinedTruck"), tractor);
}

// Stands in for a played coupling by storing the flag and requesting the restart. Both must come
// before Load, which is when the level decides how to begin.
TEST_F(HandOversInLevel, ARestartAfterTheCouplingBeginsWithTheCombinedTruck) {
    eng::Prefs::SetInt("CheckPointStatus", 1);
    LevelRestart::Request(kTrailerLevel);  // the coupled level's Restart
    Load(kTrailerLevel);
    // The chosen vehicle still exists in the restarted scene but has to be switched off, since the
    // combined truck already includes a tractor.
    eng::GameObject* tractor = FinalSelectedBus::Sbh->Vehicles[size_t(GameConstant::vehicleNo)].Get();
    Run(0.1);
    ExpectDriving(e.Find("CombinedTruck"));
    EXPECT_FALSE(tractor->ActiveSelf());
    EXPECT_EQ(e.Find("BeforeCoupling"), nullptr) << "the trailer and its coupling wait no more";
    EXPECT_NE(e.Find("TrailerParking"), nullptr);
    EXPECT_EQ(gs().objectiveText->text, "Transport the millitary supplies to the destination");
}

// The last run's troops board the first truck and ride on in the fresh one, also after a restart.
TEST_F(HandOversInLevel, ARestartInTheLastRunBeginsWithTheTroopsInTheFreshTruck) {
    eng::Prefs::SetInt("CheckPointStatus", 1);
    LevelRestart::Request(10);
    Load(10);
    Run(0.1);
    eng::GameObject* fresh = e.Find("SecondTruck");
    ExpectDriving(fresh);
    // The four seats are children named Seated0 to Seated3. ActiveInHierarchy also fails when a
    // parent is hidden, which ActiveSelf on the seat would not show.
    for (int k = 0; k < 4; ++k) {
        eng::Transform* seat = fresh->transform().Find("Seated" + std::to_string(k));
        ASSERT_NE(seat, nullptr) << k;
        EXPECT_TRUE(seat->gameObject().ActiveInHierarchy()) << "soldier " << k << " rides on";
    }
}

// After every kind of hand-over, played or resumed by a Restart, the arrow the player sees (the
// one riding on the vehicle being driven) points at the level's destination, not back at the
// zone where the first vehicle was left.
class ArrowAfterHandOver : public HandOversInLevel, public ::testing::WithParamInterface<int> {
  protected:
    // Checks the target the handler holds and also where the visible arrow points, as a correct
    // target is of no use if an arrow on another vehicle is the one being turned.
    void ExpectArrowToTheDestination(int level) {
        auto* handler = e.FindObjectOfType<ArrowHandlerScript>();
        ASSERT_NE(handler, nullptr);
        eng::Transform* destination = gs().levels[size_t(level - 1)]->transform().Find("DestinationZone");
        ASSERT_NE(destination, nullptr);
        EXPECT_EQ(handler->Target(), destination);
        eng::GameObject* seen = FindTaggedInTree(gs().BUS.Get(), "arrow");
        ASSERT_NE(seen, nullptr);
        ASSERT_TRUE(seen->ActiveInHierarchy());
        eng::Vector3 to = destination->Position() - seen->transform().Position();
        eng::Vector3 forward = seen->transform().Forward();
        // Drops the height from both vectors, so that a destination uphill or downhill does not
        // count as a wrong heading. The limit of 0.99 then allows about 8 degrees.
        to.y = forward.y = 0;
        EXPECT_GT(glm::dot(glm::normalize(to), glm::normalize(forward)), 0.99f) << "level " << level;
    }
};
INSTANTIATE_TEST_SUITE_P(Levels, ArrowAfterHandOver, ::testing::Values(3, 4, 6, 7, 9, 10));

// Calls the hand-over directly, without the bar, the cut-scene or the contact, which have their
// own tests. The kind is told by what the level's root holds: a switch zone, or otherwise a
// coupling.
TEST_P(ArrowAfterHandOver, PointsAtTheDestinationWhenPlayedAndWhenRestarted) {
    const int level = GetParam();
    Load(level);
    StartDriving();
    eng::GameObject* root = gs().levels[size_t(level - 1)].Get();
    if (auto* zone = root->GetComponentInChildren<SwitchToTruck>(true)) {
        zone->SwitchCar();
    } else {
        auto* joint = root->GetComponentInChildren<JointScript>(true);
        ASSERT_NE(joint, nullptr);
        joint->JointFixing();
        // The coupling writes its flag with this click; without it the restart below would begin
        // before the hand-over.
        ASSERT_TRUE(Click("okButtonClicked"));
    }
    Run(0.2);
    ExpectArrowToTheDestination(level);

    gs().restartButtonClicked();
    Run(0.2);
    ExpectArrowToTheDestination(level);
}

}  // namespace
