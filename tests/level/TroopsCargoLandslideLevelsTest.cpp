// Levels 2, 3 and 4 of the real gameplay scene: the autopilot plays each from a fresh store as
// a player would (troops, cargo, switch, landslide) with time to spare, and a restart after the
// vehicle switch begins with the second truck driven and the camera on it.
#include <set>

#include "app/Autopilot.h"
#include "core/FindTagged.h"
#include "level/FinalSelectedBus.h"
#include "level/HandOverChecks.h"
#include "level/LevelFixture.h"
#include "missions/checkpoints/ArrowHandlerScript.h"
#include "missions/hand_overs/SwitchToTruck.h"
#include "missions/troops_cargo/CargoFallScript.h"
#include "missions/troops_cargo/SetCargoOntrucks.h"
#include "platform/packages/vehicle/DrivingCamera.h"
#include "platform/packages/vehicle/DrivingInput.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/physics/Rigidbody.h"

namespace {

class TroopsCargoLandslideLevels : public LevelFixture, public ::testing::WithParamInterface<int> {
  protected:
    // Plays the loaded level to its completion dialog.
    void Autoplay() {
        app::Autopilot pilot;
        pilot.pressNext = false;
        auto* arrow = e.FindObjectOfType<ArrowHandlerScript>();
        while (pilot.Result() == app::Autopilot::Outcome::Running) {
            pilot.Step();
            e.Frame(0.02f);
            if (arrow && arrow->Target()) aimedAt.insert(arrow->Target()->gameObject().Name());
        }
        ASSERT_EQ(pilot.Result(), app::Autopilot::Outcome::Completed) << pilot.Message();
    }
    // Counts the objects shown under the root (itself shown or not) whose names begin so.
    static int ShownNamed(eng::Transform& root, const std::string& prefix) {
        int n = 0;
        for (int i = 0; i < root.ChildCount(); ++i) {
            eng::Transform& c = *root.GetChild(i);
            if (!c.gameObject().ActiveSelf()) continue;
            n += c.gameObject().Name().rfind(prefix, 0) == 0;
            n += ShownNamed(c, prefix);
        }
        return n;
    }
    std::set<std::string> aimedAt;  // what the guidance arrow pointed at on the way
};

TEST_P(TroopsCargoLandslideLevels, TheAutopilotPlaysTheLevelWithAQuarterOfTheClockLeft) {
    const int level = GetParam();
    CustomAnalytics::analyticsReady = true;
    eng::AnalyticsService::Instance().ClearSent();
    eng::LogCapture log;
    eng::Prefs::SetInt("TotalLevelsUnlocked", level);  // reached from the level before
    Load(level);
    eng::GameObject* root = gs().levels[size_t(level - 1)].Get();
    ASSERT_NE(root, nullptr);
    const float limit = 2 * gs().levelTime[size_t(level - 1)];
    eng::GameObject* firstTruck = gs().BUS.Get();
    Autoplay();
    EXPECT_GE(gs().totalTime, 0.25f * limit)
        << "completed with " << gs().totalTime << " s of " << limit << " left";
    EXPECT_EQ(eng::Prefs::GetInt("XP"), 2000);
    EXPECT_EQ(eng::Prefs::GetInt("TotalLevelsUnlocked"), level + 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"User_Started_LevelNo_" + std::to_string(level),
                                                  "User_Completed_LevelNo_" + std::to_string(level)}));
    switch (level) {
        case 2:
            // All four soldiers sit in the truck that reached the camp.
            EXPECT_EQ(gs().BUS.Get(), firstTruck);
            EXPECT_EQ(ShownNamed(firstTruck->transform(), "Seated"), 4);
            EXPECT_EQ(ShownNamed(root->transform(), "Soldier"), 0);
            break;
        case 3: {
            // Loaded at the depot, switched at the workshop, and the drums came along.
            auto* loading = root->GetComponentInChildren<SetCargoOntrucks>(true);
            ASSERT_NE(loading, nullptr);
            EXPECT_TRUE(loading->Once);
            EXPECT_TRUE(log.Contains("the level goes on with 'SecondTruck'"));
            ASSERT_NE(gs().BUS.Get(), nullptr);
            EXPECT_EQ(gs().BUS->Name(), "SecondTruck");
            EXPECT_EQ(ShownNamed(gs().BUS->transform(), "Drum"), 6);
            EXPECT_FALSE(gs().BUS->transform().Find("Body/CanvasRoof")->gameObject().ActiveSelf())
                << "the drums ride on the open bed";
            EXPECT_FALSE(gs().cargofalls);
            EXPECT_EQ(aimedAt, (std::set<std::string>{"Stop", "DestinationZone"}))
                << "the loading point first";
            break;
        }
        case 4: {
            EXPECT_EQ(e.Find("SlideTrigger"), nullptr) << "the landslide came down";
            EXPECT_TRUE(log.Contains("the level goes on with 'SecondTruck'"));
            ASSERT_NE(gs().BUS.Get(), nullptr);
            EXPECT_EQ(gs().BUS->Name(), "SecondTruck");
            EXPECT_EQ(aimedAt, (std::set<std::string>{"Stop", "DestinationZone"}))
                << "the relief post, then the depot";
            break;
        }
    }
    CustomAnalytics::analyticsReady = false;
}

INSTANTIATE_TEST_SUITE_P(Levels, TroopsCargoLandslideLevels, ::testing::Values(2, 3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

class RestartAfterSwitch : public TroopsCargoLandslideLevels {};

// The switch played in the scene, then Restart: the level begins past the workshop with the
// second truck driven, the camera on it and (level 3) the drums on its bed.
TEST_P(RestartAfterSwitch, BeginsWithTheSecondTruckDrivenAndTheCameraOnIt) {
    const int level = GetParam();
    Load(level);
    // The level's own switch zone (the other switch levels hold theirs, hidden).
    auto zoneOfLevel = [&] {
        return gs().levels[size_t(level - 1)]->GetComponentInChildren<SwitchToTruck>(true);
    };
    auto* zone = zoneOfLevel();
    ASSERT_NE(zone, nullptr);
    eng::GameObject* first = gs().BUS.Get();
    StartDriving();
    first->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
    first->transform().SetPosition(zone->transform().Position() + eng::Vector3{0, 1.2f, 0});
    first->transform().SetEulerAngles(zone->transform().EulerAngles());
    Run(8.0);
    ASSERT_TRUE(zone->IsCarSwitched());
    ASSERT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 1);

    gs().restartButtonClicked();
    e.Frame(0.02f);
    e.Frame(0.02f);
    Run(0.5);
    zone = zoneOfLevel();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->IsCarSwitched());
    eng::GameObject* second = e.Find("SecondTruck");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(gs().BUS.Get(), second);
    eng::GameObject* left = FinalSelectedBus::Sbh->Vehicles[size_t(GameConstant::vehicleNo)].Get();
    handover_checks::ExpectParked(left);
    const eng::Vector3 inZone = zone->transform().InverseTransformPoint(left->transform().Position());
    EXPECT_LT(std::fabs(inZone.x) + std::fabs(inZone.z), 1.f) << "the first truck is left in the zone";
    auto* vc = second->GetComponent<eng::VehicleController>();
    ASSERT_NE(vc, nullptr);
    EXPECT_EQ(e.Get<eng::DrivingInput>().Driven(), vc);
    auto* cam = e.FindObjectOfType<eng::DrivingCamera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->target.Get(), &second->transform());
    EXPECT_NE(FindTaggedInTree(second, "arrow"), nullptr);
    // It stands past the workshop, ahead along the road.
    const eng::Vector3 ahead = zone->transform().InverseTransformPoint(second->transform().Position());
    EXPECT_GT(ahead.z, 10.f);
    EXPECT_LT(std::fabs(ahead.x), 2.f);
    auto* arrow = e.FindObjectOfType<ArrowHandlerScript>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->Target(), nullptr);
    EXPECT_EQ(arrow->Target()->gameObject().Name(), "DestinationZone");
    if (level == 3) {
        EXPECT_EQ(ShownNamed(second->transform(), "Drum"), 6) << "the drums are on the second truck";
        auto* loading = gs().levels[2]->GetComponentInChildren<SetCargoOntrucks>(true);
        ASSERT_NE(loading, nullptr);
        EXPECT_FALSE(loading->gameObject().ActiveInHierarchy()) << "the loading is behind";
    }
    // And it drives off once the objective is confirmed and the engine runs.
    StartDriving();
    eng::DriverInput full;
    full.throttle = 1;
    const eng::Vector3 from = second->transform().Position();
    for (int i = 0; i < 100; ++i) {
        vc->DriveBy(full);
        e.Frame(0.02f);
    }
    EXPECT_GT(glm::length(second->transform().Position() - from), 2.f);
}

INSTANTIATE_TEST_SUITE_P(Levels, RestartAfterSwitch, ::testing::Values(3, 4),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// Level 3's cargo: loaded at the depot, lost in the marsh, and given back with the revive,
// which puts the truck on the road past the depot.
TEST_F(TroopsCargoLandslideLevels, TheDrumsLostInTheMarshAreGivenBackAtTheRevivePoint) {
    Load(3);
    StartDriving();
    eng::GameObject* truck = gs().BUS.Get();
    auto* rb = truck->GetComponent<eng::Rigidbody>();
    auto* loading = gs().levels[2]->GetComponentInChildren<SetCargoOntrucks>();
    ASSERT_NE(loading, nullptr);
    rb->SetIsKinematic(true);
    truck->transform().SetPosition(loading->transform().Position() + eng::Vector3{0, 1.2f, -0.8f});
    truck->transform().SetEulerAngles({0, 0, 0});
    Run(0.2);
    ASSERT_TRUE(loading->Once);
    ASSERT_TRUE(Up(gs().ObjectiveDialog));
    EXPECT_EQ(gs().objectiveText->text, "Transport the Cargo to their destination");
    ASSERT_TRUE(Click("okButtonClicked"));
    Run(2.5);
    ASSERT_TRUE(Up(gs().drums));

    // A drum touching the marsh's mud: the offer of the revive.
    eng::GameObject* mud = e.Find("MudN");
    ASSERT_NE(mud, nullptr);
    EXPECT_TRUE(mud->CompareTag("cargofall"));
    auto* drum = gs().drums->GetComponentInChildren<CargoFallScript>();
    ASSERT_NE(drum, nullptr);
    gs().cargofalls = true;
    drum->WatchVideo_CargoFall();
    ASSERT_TRUE(Up(gs().RewardedVideoDialogue_cargofall));
    EXPECT_FALSE(Up(gs().drums));

    gs().RewardType = GameplayScript::WatchVideoType::CargoFallReward;
    gs().Reward();
    eng::GameObject* revive = gs().SpownPoint_3rdLevel.Get();
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->Name(), "Revive");
    EXPECT_LT(glm::distance(truck->transform().Position(), revive->transform().Position()), 0.1f);
    EXPECT_GT(revive->transform().Position().z, loading->transform().Position().z) << "past the depot";
    EXPECT_TRUE(Up(gs().drums)) << "the drums are back on the truck";
    EXPECT_FALSE(rb->IsKinematic());
    Run(1.0);
    EXPECT_FALSE(Up(gs().LevelFailDialog));
}

// Level 2's crossing: a walker waits at the kerb while the truck stands in his way (his stop
// zone is not part of him, so it is no hit), walks on after it left, and running him over fails.
TEST_F(TroopsCargoLandslideLevels, AWalkerWaitsForTheTruckInHisWayAndRunningHimOverFails) {
    Load(2);
    StartDriving();
    eng::GameObject* walker = e.Find("Walker1");
    ASSERT_NE(walker, nullptr);
    auto* mover = walker->GetComponent<eng::WaypointMover>();
    ASSERT_NE(mover, nullptr);
    Run(0.5);
    ASSERT_TRUE(mover->IsMoving());
    eng::GameObject* truck = gs().BUS.Get();
    truck->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
    const eng::Vector3 inWay = walker->transform().Position() + walker->transform().Forward() * 3.2f;
    truck->transform().SetPosition({inWay.x - 1.0f, 1.2f, inWay.z});
    truck->transform().SetEulerAngles({0, 90, 0});
    Run(1.5);
    EXPECT_TRUE(mover->IsPaused()) << "he waits";
    Run(3.0);
    EXPECT_FALSE(Up(gs().LevelFailDialog)) << "a truck in his stop zone has not hit him";
    truck->transform().SetPosition({inWay.x - 60.f, 1.2f, inWay.z});
    Run(2.5);
    EXPECT_TRUE(mover->IsMoving()) << "and walks on after it left";
    truck->GetComponent<eng::Rigidbody>()->SetIsKinematic(false);  // driven, not carried
    truck->transform().SetPosition(walker->transform().Position() + eng::Vector3{0, 1.2f, 0});
    Run(3.0);
    ASSERT_TRUE(Up(gs().LevelFailDialog));
    EXPECT_EQ(gs().GameOverText->text, "You Hit A Man!!!");
}

}  // namespace
