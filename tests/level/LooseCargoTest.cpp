// The truck's loose cargo in the real scene: it rides still on the bed through a whole level
// driven by the autopilot, and driving that throws it off (a truck tipped over at the edge or
// onto the tarmac, a slide into a low wall) offers one revive, after which a second loss fails
// the level.
#include "app/Autopilot.h"
#include "level/LevelFixture.h"
#include "missions/troops_cargo/LooseCargo.h"
#include "missions/troops_cargo/SetCargoOntrucks.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

class LooseCargoTest : public LevelFixture {
  protected:
    eng::GameObject* Truck() { return gs().BUS.Get(); }
    eng::GameObject* Cargo() { return (level_ == 3 ? gs().drums : gs().woodlogs).Get(); }

    // The level with its load on the truck: level 8 carries the logs from the start, level 3
    // loads the drums at the depot.
    void LoadWithCargo(int level) {
        level_ = level;
        Load(level);
        StartDriving();
        if (level == 3) {
            auto* point = gs().levels[2]->GetComponentInChildren<SetCargoOntrucks>();
            ASSERT_NE(point, nullptr);
            Truck()->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
            Truck()->transform().SetPosition(point->transform().Position() + eng::Vector3{0, 1.2f, -0.8f});
            Truck()->transform().SetEulerAngles({0, 0, 0});
            Run(0.2);
            ASSERT_TRUE(Click("okButtonClicked"));
            Run(2.5);
        } else {
            Run(0.5);
        }
        ASSERT_TRUE(Up(gs().drums) != Up(gs().woodlogs));
        ASSERT_NE(Cargo(), nullptr);
        ASSERT_TRUE(Up(gs().drums) == (level == 3));
    }

    // Every piece of the load lies inside the bed, on its floor or on other pieces.
    ::testing::AssertionResult AllOnTheBed() {
        const eng::Transform& t = Truck()->transform();
        for (eng::Transform* piece : Cargo()->transform().Children()) {
            const eng::Vector3 p = t.InverseTransformPoint(piece->Position());
            if (std::fabs(p.x) > 1.05f || p.y < 1.6f || p.y > 2.6f || p.z < -3.65f || p.z > 1.6f)
                return ::testing::AssertionFailure()
                       << piece->gameObject().Name() << " is off the bed at (" << p.x << ", " << p.y << ", "
                       << p.z << ") in the truck's frame";
        }
        return ::testing::AssertionSuccess();
    }

    // The truck placed on the road at `at`, facing `yaw`, `side` metres to its right.
    void Place(const eng::Vector3& at, float yaw, float side, float roll = 0) {
        const eng::Quaternion q = eng::math::Euler({0, yaw, 0});
        Truck()->transform().SetPositionAndRotation(at + q * eng::Vector3{side, 0, 0},
                                                    q * eng::math::Euler({0, 0, roll}));
    }

    // Runs up to `seconds`, counting the times the revive offer comes up.
    int OffersWithin(double seconds) {
        int offers = 0;
        bool was = Up(gs().RewardedVideoDialogue_cargofall);
        for (int i = 0; i < int(seconds / 0.02); ++i) {
            e.Frame(0.02f);
            const bool up = Up(gs().RewardedVideoDialogue_cargofall);
            offers += up && !was;
            was = up;
        }
        return offers;
    }

    int level_ = 0;
};

class CargoLevel : public LooseCargoTest, public ::testing::WithParamInterface<int> {};

TEST_P(CargoLevel, TheLoadRidesStillOnTheParkedTruckWithoutMovingIt) {
    const int level = GetParam();
    LoadWithCargo(level);
    Run(1.0);
    const eng::Transform& t = Truck()->transform();
    const eng::Vector3 truckAt = t.Position();
    std::vector<eng::Vector3> before;
    for (eng::Transform* piece : Cargo()->transform().Children())
        before.push_back(t.InverseTransformPoint(piece->Position()));
    Run(2.0);
    EXPECT_LT(glm::distance(t.Position(), truckAt), 0.01f) << "the load does not push the truck";
    size_t i = 0;
    for (eng::Transform* piece : Cargo()->transform().Children()) {
        EXPECT_LT(glm::distance(t.InverseTransformPoint(piece->Position()), before[i++]), 0.01f)
            << piece->gameObject().Name() << " creeps";
        EXPECT_LT(glm::length(piece->gameObject().GetComponent<eng::Rigidbody>()->Velocity()), 0.05f)
            << piece->gameObject().Name() << " jitters";
    }
    EXPECT_EQ(i, level == 3 ? 6u : 7u);
    EXPECT_TRUE(AllOnTheBed());
    ASSERT_NE(gs().sidecollider_1truck.Get(), nullptr);
    EXPECT_TRUE(Up(gs().sidecollider_1truck) && Up(gs().sidecollider_2truck) && Up(gs().sidecollider_3truck));
    EXPECT_FALSE(Truck()->transform().Find("Body/CanvasRoof")->gameObject().ActiveSelf())
        << "the cover is off, so the load is seen";
}

// Driving that loses the load, beside the road or onto it: the first loss offers the revive once, however
// many pieces land; the revive puts the load back on the bed; the next loss fails the level.
struct Loss {
    const char* what;
    int level;
    eng::Vector3 road;  // a point on the road's centre line, at its surface
    float yaw;          // the road's heading there
    bool slide;         // slid sideways into a low wall on the verge; else tipped over at the edge
    float roll = -95;   // tipped: the bed open towards the verge (-95) or towards the road (95)
};

void PrintTo(const Loss& c, std::ostream* os) {
    *os << c.what;
}

class LoadLost : public LooseCargoTest, public ::testing::WithParamInterface<Loss> {
  protected:
    void Lose(const Loss& c) {
        if (c.slide) {
            Place(c.road + eng::Vector3{0, 0.9f, 0}, c.yaw, 2.0f);
            const eng::Quaternion q = eng::math::Euler({0, c.yaw, 0});
            Truck()->GetComponent<eng::Rigidbody>()->SetVelocity(q * eng::Vector3{12, 0, 6});
        } else {
            // On its side at the edge, the bed open towards the verge.
            Place(c.road + eng::Vector3{0, 1.4f, 0}, c.yaw, 3.0f, c.roll);
        }
    }
};

TEST_P(LoadLost, OffersOneReviveThenFailsTheLevelOnTheNextLoss) {
    const Loss& c = GetParam();
    LoadWithCargo(c.level);
    if (c.slide) {
        eng::GameObject* wall = e.CreateObject("LowWall");
        wall->transform().SetPositionAndRotation(
            c.road + eng::math::Euler({0, c.yaw, 0}) * eng::Vector3{6, 0.5f, 0},
            eng::math::Euler({0, c.yaw, 0}));
        wall->AddComponent<eng::BoxCollider>()->SetSize({1, 1, 14});
    }
    Lose(c);
    EXPECT_EQ(OffersWithin(4.0), 1);
    ASSERT_TRUE(Up(gs().RewardedVideoDialogue_cargofall));
    EXPECT_TRUE(gs().cargofalls);
    EXPECT_FALSE(Up(gs().drums) || Up(gs().woodlogs)) << "the lost load is gone";
    EXPECT_TRUE(Truck()->GetComponent<eng::Rigidbody>()->IsKinematic()) << "the truck waits for the answer";
    EXPECT_FALSE(Up(gs().LevelFailDialog));

    // The revive: back at the level's revive point with the load on the bed, riding still.
    gs().RewardType = GameplayScript::WatchVideoType::CargoFallReward;
    gs().Reward();
    const eng::GameObject* revive =
        (c.level == 8 ? gs().SpownPoint_8rdLevel : gs().SpownPoint_3rdLevel).Get();
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(OffersWithin(2.0), 0);
    const eng::Vector3 off = Truck()->transform().Position() - revive->transform().Position();
    EXPECT_LT(std::hypot(off.x, off.z), 0.5f);
    ASSERT_TRUE(Up(gs().drums) || Up(gs().woodlogs));
    EXPECT_TRUE(AllOnTheBed()) << "the load came back on the bed, not where it fell";

    Lose(c);
    EXPECT_EQ(OffersWithin(4.0), 0);
    EXPECT_TRUE(Up(gs().LevelFailDialog)) << "a second loss fails the level";
}

INSTANTIATE_TEST_SUITE_P(Levels, LoadLost,
                         ::testing::Values(Loss{"TippedOnTheCauseway", 3, {545, 2.5f, -460}, 90, false},
                                           Loss{"SlidIntoAWallOnTheCauseway", 3, {545, 2.5f, -460}, 90, true},
                                           Loss{"TippedOnTheForestHill", 8, {-702, 5.5f, 660}, 0, false},
                                           Loss{"SlidIntoAWallBelowTheHill", 8, {-700, 0, 520}, 0, true},
                                           Loss{"TippedOntoTheTarmac", 8, {-700, 0, 530}, 0, false, 95}),
                         [](const auto& info) { return std::string(info.param.what); });

// The autopilot drives as a careful player would: the load stays on the bed from the moment it
// is on until the level is complete (level 3 hands it over with the truck at the workshop).
TEST_P(CargoLevel, TheAutopilotNeverShiftsTheLoadOffTheBed) {
    const int level = GetParam();
    level_ = level;
    Load(level);
    app::Autopilot pilot;
    pilot.pressNext = false;
    int frames = 0, carried = 0;
    while (pilot.Result() == app::Autopilot::Outcome::Running && frames++ < 300 * 50) {
        pilot.Step();
        e.Frame(0.02f);
        if (!Up(gs().drums) && !Up(gs().woodlogs)) continue;
        ++carried;
        ASSERT_TRUE(AllOnTheBed()) << "after " << frames * 0.02 << " s";
    }
    ASSERT_EQ(pilot.Result(), app::Autopilot::Outcome::Completed) << pilot.Message();
    EXPECT_GT(carried * 0.02, 30.0) << "carried for most of the way";
    EXPECT_FALSE(gs().afterreward_cargofal || gs().cargofalls);
}

INSTANTIATE_TEST_SUITE_P(Levels, CargoLevel, ::testing::Values(3, 8),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
