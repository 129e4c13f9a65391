// Levels 6 to 8 in the real gameplay scene: the trailer coupling and a restart after it, the
// roadside stones' day and night looks, and the revive of the log run at its own point.
#include "core/FindTagged.h"
#include "core/PrefKeys.h"
#include "level/FinalSelectedBus.h"
#include "level/LevelFixture.h"
#include "missions/ambience/SideStoneMatChange.h"
#include "missions/checkpoints/ArrowHandlerScript.h"
#include "missions/hand_overs/JointScript.h"
#include "missions/hand_overs/SwitchToTruck.h"
#include "missions/troops_cargo/CargoFallScript.h"
#include "platform/input/Input.h"
#include "platform/packages/ads/AdMediation.h"
#include "platform/packages/vehicle/DrivingCamera.h"
#include "platform/packages/vehicle/DrivingInput.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {

class TrailerTownLogLevels : public LevelFixture {
  protected:
    // The level controller, the driving controls and the camera all have this vehicle.
    void ExpectDriving(eng::GameObject* vehicle) {
        // A failed ASSERT leaves only this helper, and the calling test carries on after it.
        ASSERT_NE(vehicle, nullptr);
        EXPECT_TRUE(vehicle->ActiveInHierarchy());
        EXPECT_EQ(gs().BUS.Get(), vehicle);
        auto* vc = vehicle->GetComponent<eng::VehicleController>();
        ASSERT_NE(vc, nullptr);
        // The controls are compared by controller, the level by object and the camera by
        // transform, so a switch that updates only some of the three is caught.
        EXPECT_EQ(e.Get<eng::DrivingInput>().Driven(), vc);
        auto* cam = e.FindObjectOfType<eng::DrivingCamera>();
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(cam->target.Get(), &vehicle->transform()) << "the camera follows it";
    }
};

TEST_F(TrailerTownLogLevels, AfterTheCouplingInLevelSixARestartDrivesTheCombinedTruckWithTheCameraOnIt) {
    Load(6);
    auto* js = e.FindObjectOfType<JointScript>();
    ASSERT_NE(js, nullptr) << "level 6 is the trailer level";
    eng::GameObject* tractor = gs().BUS.Get();
    StartDriving();
    // Backed up to the trailer: the tractor's joint reaches the coupling.
    tractor->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
    // The offset is added in world axes and is not turned with the coupling, so it depends on how
    // the coupling is placed in the level. Moving or turning the trailer there means adjusting
    // these numbers.
    tractor->transform().SetPosition(js->transform().Position() + eng::Vector3{0, 1.2f, 4.5f});
    tractor->transform().SetEulerAngles(js->transform().EulerAngles());
    Run(0.1);
    ASSERT_TRUE(js->IsJoint());
    EXPECT_FALSE(Up(gs().controls[0])) << "the coupling's dialog hides the controls";
    ASSERT_TRUE(Click("okButtonClicked"));
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 1);
    EXPECT_TRUE(Up(gs().controls[0])) << "and its OK gives them back: the engine runs";
    eng::GameObject* combined = e.Find("CombinedTruck");
    ExpectDriving(combined);
    // The position is copied as a value because it is compared after the restart, when the earlier
    // object pointers may no longer be valid.
    const eng::Vector3 coupledAt = combined->transform().Position();

    // The restart is given two frames and another 0.1 s to bring the level back before anything is
    // looked up.
    gs().restartButtonClicked();
    e.Frame(0.02f);
    e.Frame(0.02f);
    Run(0.1);
    // Looked up again by name, since the pointer from before the restart must not be reused.
    combined = e.Find("CombinedTruck");
    ExpectDriving(combined);
    EXPECT_LT(glm::distance(combined->transform().Position(), coupledAt), 1.0f)
        << "it starts where the coupling left it";
    EXPECT_FALSE(FinalSelectedBus::Sbh->Vehicles[size_t(GameConstant::vehicleNo)]->ActiveSelf())
        << "the tractor is gone";
    EXPECT_EQ(e.Find("BeforeCoupling"), nullptr) << "no trailer waits to be coupled again";
    EXPECT_EQ(gs().objectiveText->text, "Transport the millitary supplies to the destination");
    // The objective dialog has to be closed before the engine button is pressed, and the truck is
    // driven only after both.
    ASSERT_TRUE(Click("okButtonClicked"));
    ASSERT_TRUE(Click("StartEngine"));
    eng::DriverInput full;
    full.throttle = 1;
    // 60 frames are 1.2 s of full throttle. The input is handed over again before every frame,
    // past the on-screen controls.
    for (int i = 0; i < 60; ++i) {
        combined->GetComponent<eng::VehicleController>()->DriveBy(full);
        e.Frame(0.02f);
    }
    EXPECT_GT(PrefKeys::CarSpeed.Get(), 1) << "and it drives";
}

TEST_F(TrailerTownLogLevels, AfterLevelSevensSwitchTheArrowAimsAtTheBase) {
    Load(7);
    auto* arrow = e.FindObjectOfType<ArrowHandlerScript>();
    auto* zone = e.FindObjectOfType<SwitchToTruck>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(zone, nullptr);
    // The levels are stored from index 0, so index 6 is level 7. Targets are compared as
    // transforms, so another object with the same name would not pass.
    EXPECT_EQ(arrow->Target(), gs().levels[6]->transform().Find("Stop")) << "first the workshop";
    // The switch is called directly, without driving into the zone, and the arrow gets one frame
    // to take its new target.
    zone->SwitchCar();
    e.Frame(0.02f);
    EXPECT_EQ(arrow->Target(), gs().levels[6]->transform().Find("DestinationZone")) << "then the base";
}

TEST_F(TrailerTownLogLevels, RoadsideStonesTakeTheLookOfTheLevelsLight) {
    const struct {
        int level;
        const char* material;
    } cases[] = {{7, "StoneNight"}, {8, "StoneDay"}};
    for (const auto& c : cases) {
        // Each case gets its own game, so the look of level 7 cannot carry over into level 8.
        FreshGameplay g;
        g.Load(c.level);
        g.engine.Frame(0.02f);
        auto stones = g.engine.FindObjectsOfType<SideStoneMatChange>();
        // Without this lower bound the loop below would pass on a level with no stones at all.
        ASSERT_GT(stones.size(), 10u) << "level " << c.level;
        for (SideStoneMatChange* s : stones) {
            auto* r = s->gameObject().GetComponent<eng::MeshRenderer>();
            ASSERT_NE(r, nullptr);
            ASSERT_EQ(r->materials.size(), 1u);
            EXPECT_EQ(r->materials[0].name, c.material)
                << "level " << c.level << ", " << s->gameObject().Name();
        }
    }
}

TEST_F(TrailerTownLogLevels, ALogFallInLevelEightRevivesAtItsPointWithTheLogsBack) {
    Load(8);
    StartDriving();
    eng::GameObject* logs = gs().woodlogs.Get();
    ASSERT_TRUE(Up(gs().woodlogs)) << "the logs ride from the start";
    auto* log = logs->GetComponentInChildren<CargoFallScript>();
    ASSERT_NE(log, nullptr);
    // The fall is reported by calling the script, so no log has to drop. The offer and the hidden
    // logs are checked without a frame in between, so both must follow within the call.
    log->WatchVideo_CargoFall();
    ASSERT_TRUE(Up(gs().RewardedVideoDialogue_cargofall));
    EXPECT_FALSE(Up(gs().woodlogs));
    ASSERT_TRUE(Click("WatchVideoClicked_CargoFall"));  // a fetch starts
    // The first click only fetches the video. After 0.6 s it is expected to be ready, and the
    // second click shows it.
    Run(0.6);
    ASSERT_TRUE(Click("WatchVideoClicked_CargoFall"));
    ASSERT_TRUE(eng::AdMediation::Instance().IsShowing());
    // The video has to run to its end first, because the tap below is meant to close a finished
    // one.
    Run(1.2);
    // Press and release are separated by a frame so that the press is seen. No frame runs after
    // the release, so the revive checked below has already happened by then.
    eng::Input::PointerDown(0, {5, 5});  // close the finished video
    e.Frame(0.02f);
    eng::Input::PointerUp(0, {5, 5});
    EXPECT_TRUE(gs().afterreward_cargofal);
    eng::GameObject* revive = gs().SpownPoint_8rdLevel.Get();
    ASSERT_NE(revive, nullptr);
    // Index 7 is the ordinary start of level 8. The revive must use a different object, or the
    // player would repeat the way already driven.
    EXPECT_NE(revive, gs().SpownPoint[7].Get()) << "its own point, past the hill";
    EXPECT_LT(glm::distance(gs().BUS->transform().Position(), revive->transform().Position()), 1.0f);
    EXPECT_TRUE(Up(gs().woodlogs)) << "the logs are back on the truck";
    // The truck must be back under physics, since a kinematic body would not respond to driving.
    EXPECT_FALSE(gs().BUS->GetComponent<eng::Rigidbody>()->IsKinematic());
}

}  // namespace
