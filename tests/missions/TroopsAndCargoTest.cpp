// Troop boarding (the walking sequence, climbing, seats, release) and cargo (loading, falls) on
// a fixture; the boarding and the loading played in the real gameplay scene.
#include "missions/MissionFixture.h"
#include "missions/troops_cargo/ArmySettingInTruck.h"
#include "missions/troops_cargo/CargoFallScript.h"
#include "missions/troops_cargo/ChangeAnimation.h"
#include "missions/troops_cargo/SetCargoOntrucks.h"
#include "missions/troops_cargo/parkingAtPoint.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/packages/waypoint/WaypointPath.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Text.h"

namespace {

// Calls trigger and collision handlers directly on a fixture, then lets simulated time run to
// check what follows from them. In TroopsTest the army sends soldiers off, one rig makes them
// climb, another seats them, and the last one seated makes the army release the truck. CargoTest
// covers the loading point and falling loads, whose state sits in flags and dialogs on gs.
// TroopsInLevel then moves the truck onto the real points and leaves the rest to the scene.
class TroopsTest : public MissionFixture {
  protected:
    void SetUp() override {
        MissionFixture::SetUp();
        eng::GameObject* g = e.CreateObject("Troops");
        army = g->AddComponent<ArmySettingInTruck>();
        army->truck = car;
        mainCam = e.CreateObject("MainCamera");
        otherCam = e.CreateObject("BoardingCamera");
        otherCam->SetActive(false);
        controls = e.CreateObject("Controls");
        army->mainCamera = mainCam;
        army->OtherCamera = otherCam;
        army->controls = controls;
        // The soldiers stand at x = 30, 33, 36 and 39, well away from the truck at the origin, so
        // they touch no trigger by chance. Their movers start disabled, and an enabled one
        // therefore means that the army or a rig sent that soldier on.
        for (int k = 0; k < 4; ++k) {
            eng::GameObject* s = e.CreateObject("Soldier" + std::to_string(k));
            s->SetTag("ArmyPerson");
            s->transform().SetPosition({30.0f + 3 * float(k), 0, 0});
            s->AddComponent<eng::BoxCollider>()->SetSize({0.6f, 1.8f, 0.6f});
            auto* m = s->AddComponent<eng::WaypointMover>();
            m->points = {{30.0f + 3 * float(k), 0, 10}};
            m->SetEnabled(false);
            auto* a = s->AddComponent<eng::Animation>();
            a->playAutomatically = false;
            a->clips = {std::string("walk"), std::string("climb")};
            soldiers.push_back(s);
            seats.push_back(e.CreateObject("Seat" + std::to_string(k)));
            seats.back()->SetActive(false);
        }
        for (auto* s : soldiers) army->armyPerson.emplace_back(s);
        seatPath = e.CreateObject("SeatPath")->AddComponent<eng::WaypointPath>();
        seatPath->points = {{0, 1.5f, 0}, {0, 1.5f, 3}};
        // Both rigs run the same component with the same data. The object's tag decides what it
        // does with a soldier: "1" makes him climb and "SetAnim" seats him.
        climb = Rig("1");
        sit = Rig("SetAnim");
        e.Frame(0.02f);
    }
    ChangeAnimation* Rig(const char* tag) {
        eng::GameObject* g = e.CreateObject(std::string("Rig") + tag);
        g->SetTag(tag);
        auto* c = g->AddComponent<ChangeAnimation>();
        // Element 1 is the path that leads from the climb to the seats; element 0 is not needed
        // here.
        c->paths = {nullptr, seatPath};
        c->armyScript = {army};
        for (auto* s : seats) c->armyPersonsTruck1.emplace_back(s);
        return c;
    }
    eng::WaypointMover* Mover(int k) { return soldiers[size_t(k)]->GetComponent<eng::WaypointMover>(); }
    eng::Animation* Anim(int k) { return soldiers[size_t(k)]->GetComponent<eng::Animation>(); }
    eng::Collider& Col(int k) { return *soldiers[size_t(k)]->GetComponent<eng::Collider>(); }

    ArmySettingInTruck* army = nullptr;
    ChangeAnimation *climb = nullptr, *sit = nullptr;
    eng::WaypointPath* seatPath = nullptr;
    eng::GameObject *mainCam = nullptr, *otherCam = nullptr, *controls = nullptr;
    std::vector<eng::GameObject*> soldiers, seats;
};

TEST_F(TroopsTest, SoldiersSetOffASecondApartAndDrivingResumesASecondAfterTheLastSits) {
    // Freed first, so that the kinematic check after StartAnimation proves that the boarding froze
    // the truck.
    body->SetIsKinematic(false);
    army->StartAnimation();
    EXPECT_FALSE(mainCam->ActiveSelf());
    EXPECT_TRUE(otherCam->ActiveSelf());
    EXPECT_FALSE(controls->ActiveSelf());
    EXPECT_TRUE(body->IsKinematic());
    double t = 0;
    for (int k = 0; k < 4; ++k) {
        // The soldiers are due at 0.5, 1.5, 2.5 and 3.5 s. Each pass stops 0.04 s before the time
        // and then 0.02 s after it: for soldier 1 that is 0.52 + 0.94 = 1.46 s, then 1.52 s.
        // Keeping t up to date stops the offsets from adding up.
        const double due = 0.5 + k;
        Run(due - 0.04 - t);
        EXPECT_FALSE(Mover(k)->Enabled()) << "soldier " << k << " before " << due << " s";
        Run(0.06);
        t = due + 0.02;
        EXPECT_TRUE(Mover(k)->Enabled()) << "soldier " << k << " at " << due << " s";
        EXPECT_TRUE(Anim(k)->IsPlaying("walk"));
    }
    // They sit in any order; each fills the next seat.
    for (int k : {2, 0, 3}) sit->OnTriggerEnter(Col(k));
    EXPECT_TRUE(seats[0]->ActiveSelf() && seats[1]->ActiveSelf() && seats[2]->ActiveSelf());
    EXPECT_FALSE(seats[3]->ActiveSelf());
    EXPECT_FALSE(soldiers[2]->ActiveSelf());
    // Twice the release delay, so a release wrongly started by the third soldier would have
    // happened by now.
    Run(2);
    EXPECT_TRUE(body->IsKinematic()) << "one soldier is still walking";
    sit->OnTriggerEnter(Col(1));
    EXPECT_EQ(ChangeAnimation::armyPersonNumber, 4);
    // The fourth soldier starts a delay of 1 s: the truck is still frozen at 0.96 s and free at
    // 1.02 s.
    Run(0.96);
    EXPECT_TRUE(body->IsKinematic());
    Run(0.06);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(mainCam->ActiveSelf());
    EXPECT_FALSE(otherCam->ActiveSelf());
    EXPECT_TRUE(controls->ActiveSelf());
}

TEST_F(TroopsTest, TwoSoldiersClimbingWithinAFifthOfASecondBothGoOnToTheirSeats) {
    // Soldiers arrive at the climb walking, so their movers are switched on for the rig to stop.
    for (int k : {0, 1}) Mover(k)->SetEnabled(true);
    climb->OnTriggerEnter(Col(0));
    Run(0.1);
    climb->OnTriggerEnter(Col(1));
    // The rig has one field for the current soldier, and the second arrival overwrites it while
    // the first is still climbing. What happens after the climb must therefore go by each
    // soldier's own reference, or soldier 0 would stay on the ladder.
    EXPECT_EQ(climb->ArmyPerson(), soldiers[1]);
    EXPECT_FALSE(Mover(0)->Enabled());
    EXPECT_TRUE(Anim(0)->IsPlaying("climb"));
    // Soldier 0 is now 0.3 s into his climb and soldier 1 is at 0.2 s, so both climbs are due to
    // have ended.
    Run(0.2);
    for (int k : {0, 1}) {
        EXPECT_TRUE(Mover(k)->Enabled()) << "soldier " << k << " walks on";
        EXPECT_EQ(Mover(k)->path.Get(), seatPath);
        EXPECT_TRUE(Anim(k)->IsPlaying("walk"));
        EXPECT_FALSE(Anim(k)->IsPlaying("climb"));
    }
}

TEST_F(TroopsTest, OnlyThePlayerVehicleStartsABoardingAndItStartsOnce) {
    eng::GameObject* stranger = e.CreateObject("Stranger");
    stranger->AddComponent<eng::BoxCollider>();
    army->OnTriggerEnter(*stranger->GetComponent<eng::Collider>());
    army->OnTriggerEnter(Col(0));
    EXPECT_FALSE(army->Started());
    eng::GameObject* point = Trigger("Point", {0, 0, 0}, {8, 3, 1});
    // No field of the point is set to the army, so this parent is the only link the test gives it.
    // The argument true keeps the point's place in the world.
    point->transform().SetParent(&army->transform(), true);
    point->AddComponent<parkingAtPoint>();
    e.Frame(0.02f);
    MoveCar({0, 0, -2.0f}, 1);  // the cab alone is not the "Bus" collider
    EXPECT_TRUE(point->ActiveSelf());
    MoveCar({0, 0, 1.5f}, 1);
    EXPECT_TRUE(army->Started());
    EXPECT_FALSE(point->ActiveSelf());
    army->OnTriggerEnter(*bus->GetComponent<eng::Collider>());  // the second start changes nothing
    // Only soldier 0, due at 0.5 s, may be walking; soldier 1 is due at 1.5 s. A second start must
    // not hurry him.
    Run(0.6);
    EXPECT_TRUE(Mover(0)->Enabled());
    EXPECT_FALSE(Mover(1)->Enabled());
}

TEST_F(TroopsTest, MissingEntriesLogOnceAndAnEndedLevelKeepsTheTruckFrozen) {
    eng::LogCapture log;
    // Three gaps at once: no path after the climb, no army to report to, and a single seat.
    // Soldier 0 takes seat 0, so soldier 1 is the first to find none, at index 1. The loop meets
    // the gaps repeatedly, yet each message may appear only once.
    climb->paths.clear();
    sit->armyScript.clear();
    sit->armyPersonsTruck1.resize(1);
    for (int k = 0; k < 3; ++k) {
        climb->OnTriggerEnter(Col(k));
        // Lets the climb of about 0.2 s finish, so that the missing path is really looked up
        // before the soldier is seated.
        Run(0.3);
        sit->OnTriggerEnter(Col(k));
    }
    EXPECT_EQ(log.Count("ChangeAnimation: no path to the seats (paths element 1)"), 1);
    EXPECT_EQ(log.Count("ChangeAnimation: no armyScript for level 1"), 1);
    EXPECT_EQ(log.Count("ChangeAnimation: no seat model 1 in armyPersonsTruck1"), 1);

    army->StartAnimation();
    // The last soldier is put away by hand, so nobody is left walking and startTruck may begin its
    // 1 s delay. The level then ends inside that delay, and 1.5 s shows that the release does not
    // go through.
    soldiers[3]->SetActive(false);
    army->startTruck();
    gs->ShowGameOverDialog();
    Run(1.5);
    EXPECT_TRUE(body->IsKinematic()) << "no vehicle released behind the end dialog";
    EXPECT_FALSE(mainCam->ActiveSelf());
}

// Sets on gs the objects that the cargo scripts switch. Those a script should show start hidden,
// and the logs, which a fall should hide, start visible. The tag is what counts on the other two:
// "point" marks the truck's loading marker and "cargofall" the ground that a load must not touch.
class CargoTest : public MissionFixture {
  protected:
    void SetUp() override {
        MissionFixture::SetUp();
        gs->ObjectiveDialog = dialog = Hidden("ObjectiveDialog");
        gs->objectiveText = e.CreateObject("Text")->AddComponent<eng::Text>();
        gs->drums = drums = Hidden("Drums");
        gs->woodlogs = logs = e.CreateObject("Logs");
        gs->sidecollider_1truck = Hidden("Side1");
        gs->RewardedVideoDialogue_cargofall = offer = Hidden("Offer");
        gs->LevelFailDialog = fail = Hidden("Fail");
        gs->truck = car;
        marker = e.CreateObject("Marker");
        marker->SetTag("point");
        marker->AddComponent<eng::BoxCollider>();
        ground = e.CreateObject("Ground");
        ground->SetTag("cargofall");
        ground->AddComponent<eng::BoxCollider>();
    }
    eng::GameObject* Hidden(const char* name) {
        eng::GameObject* g = e.CreateObject(name);
        g->SetActive(false);
        return g;
    }
    eng::GameObject *dialog, *drums, *logs, *offer, *fail, *marker, *ground;
};

TEST_F(CargoTest, TheLoadingPointLoadsOnceInLevelThreeAndTheDrumsFollowTwoSecondsLater) {
    auto* point = e.CreateObject("Point")->AddComponent<SetCargoOntrucks>();
    eng::GameObject* waiting = e.CreateObject("Waiting");
    point->drums_on_truck2 = waiting;
    point->truck = car;
    // The same marker is tried in level 1 first, so that the level number alone makes the
    // difference. In level 3 the cab is tried before the marker, which leaves the tag as the only
    // difference.
    gs->levelNumber = 1;
    point->OnTriggerEnter(*marker->GetComponent<eng::Collider>());
    EXPECT_FALSE(dialog->ActiveSelf()) << "level 1 has no loading";
    gs->levelNumber = 3;
    point->OnTriggerEnter(*cab->GetComponent<eng::Collider>());
    EXPECT_FALSE(point->Once) << "only the truck's \"point\" marker";
    point->OnTriggerEnter(*marker->GetComponent<eng::Collider>());
    EXPECT_EQ(gs->objectiveText->text, "Transport the Cargo to their destination");
    EXPECT_TRUE(dialog->ActiveSelf());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(waiting->ActiveSelf());
    EXPECT_TRUE(gs->sidecollider_1truck->ActiveSelf());
    // The drums are due 2 s after loading, so they are looked for at 1.96 s and again at 2.02 s.
    Run(1.96);
    EXPECT_FALSE(drums->ActiveSelf());
    Run(0.06);
    EXPECT_TRUE(drums->ActiveSelf());
    // Both marks of the first loading are undone by hand, the freeze and the text. The second
    // entry must write the text again but leave the truck free, since a truck already on its way
    // would otherwise be stopped for good.
    body->SetIsKinematic(false);
    gs->objectiveText->text = "x";
    point->OnTriggerEnter(*marker->GetComponent<eng::Collider>());
    EXPECT_EQ(gs->objectiveText->text, "Transport the Cargo to their destination") << "the text again";
    EXPECT_FALSE(body->IsKinematic()) << "but the truck is not frozen again";
}

TEST_F(CargoTest, TwoFallsAtOnceMakeOneOfferAndAFallAfterTheReviveFails) {
    auto* a = e.CreateObject("DrumA")->AddComponent<CargoFallScript>();
    auto* b = e.CreateObject("DrumB")->AddComponent<CargoFallScript>();
    eng::Collision hit;
    hit.collider = ground->GetComponent<eng::Collider>();
    eng::Collision other;
    other.collider = cab->GetComponent<eng::Collider>();
    // Hitting something that is not tagged "cargofall" is no fall, so the flag stays down.
    a->OnCollisionEnter(other);
    EXPECT_FALSE(gs->cargofalls);
    a->OnCollisionEnter(hit);
    // The first fall has already raised gs->cargofalls and opened the offer. The second must see
    // the flag and do nothing, because a fall that went on to the failure dialog would take the
    // offer away from the player.
    b->OnCollisionEnter(hit);
    EXPECT_TRUE(offer->ActiveSelf());
    EXPECT_FALSE(logs->ActiveSelf());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(fail->ActiveSelf()) << "one offer, no failure";
    // The revive clears the flag and uses up the offer.
    offer->SetActive(false);
    gs->cargofalls = false;
    // With the offer used up, the next fall goes straight to the failure dialog. The offer was
    // hidden by hand above, so the last check would notice if it were opened again.
    gs->afterreward_cargofal = true;
    b->OnCollisionEnter(hit);
    EXPECT_TRUE(fail->ActiveSelf());
    EXPECT_FALSE(offer->ActiveSelf());
}

}  // namespace

// ---- In the real gameplay scene --------------------------------------------------------------

#include "level/LevelFixture.h"

namespace {

class TroopsInLevel : public LevelFixture {};

TEST_F(TroopsInLevel, LevelTwosSoldiersWalkClimbAndSitAndTheTruckDrivesOn) {
    Load(2);
    StartDriving();
    eng::GameObject* point = e.Find("BoardingPoint");
    ASSERT_NE(point, nullptr);
    eng::Vector3 p = point->transform().Position();
    // The truck is placed rather than driven, at an offset that brings its collider into the
    // point. The 0.1 s after it gives the trigger a few frames to notice.
    gs().BUS->transform().SetPosition({p.x, 1.2f, p.z - 3.0f});
    Run(0.1);
    auto* rb = gs().BUS->GetComponent<eng::Rigidbody>();
    EXPECT_TRUE(rb->IsKinematic());
    EXPECT_FALSE(point->ActiveSelf());
    EXPECT_TRUE(Up(e.Find("BoardingCamera")));
    // Has to cover the whole chain: the last soldier sets off at 3.5 s, then walks, climbs and
    // sits, and the truck is released 1 s after that.
    Run(25);
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(Up(e.Find("Seated" + std::to_string(k)))) << "seat " << k;
        EXPECT_FALSE(Up(e.Find("Soldier" + std::to_string(k))));
    }
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_TRUE(Up(gs().vehicleCam));
    EXPECT_FALSE(Up(e.Find("BoardingCamera")));
}

TEST_F(TroopsInLevel, LevelThreesLoadingPointLoadsTheDrumsAndTheDialogFreesTheTruck) {
    Load(3);
    StartDriving();
    eng::GameObject* point = e.Find("CargoPoint");
    ASSERT_NE(point, nullptr);
    eng::Vector3 p = point->transform().Position();
    gs().BUS->transform().SetPosition({p.x, 1.2f, p.z - 1.0f});
    Run(0.1);
    EXPECT_TRUE(Up(gs().ObjectiveDialog));
    EXPECT_EQ(gs().objectiveText->text, "Transport the Cargo to their destination");
    // With the 0.1 s before it this makes 2.2 s, past the 2 s that the drums take to appear.
    Run(2.1);
    EXPECT_TRUE(Up(gs().drums));
    // Loading froze the truck, and no delay frees it again: the player has to confirm the dialog.
    ASSERT_TRUE(Click("okButtonClicked"));
    e.Frame(0.02f);
    EXPECT_FALSE(gs().BUS->GetComponent<eng::Rigidbody>()->IsKinematic());
}

}  // namespace
