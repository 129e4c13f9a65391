// Wheels of the vehicles the vehicle package does not drive: MoveWheels' wheel bodies and meshes,
// the wheel turners, the level-1 rule and the parked vehicle held until the level starts. Fixtures
// with a ground slab and a body pushed along it, exact 0.02 s steps; the real scene for the parts
// that depend on the level controller.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "level/LevelFixture.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/SceneCatalog.h"
#include "platform/scene/SceneManager.h"
#include "vehicle/MoveWheels.h"
#include "vehicle/RotateWheelByWheelBody.h"
#include "vehicle/StopAndStartCar.h"
#include "vehicle/WheelRoation_ForCar.h"
#include "vehicle/WheelRotate.h"

namespace {

// Steps carts, bare wheel objects and loaded levels in fixed 0.02 s frames and compares how far a
// wheel transform turned in a frame with what its wheel body's rpm or its set rate predicts. The
// cart tests share one fixture: MoveWheels is given four mesh transforms, builds its wheel bodies
// once frames run, and the tests then read both sides by the same index. The level tests load real
// scenes to see when parked vehicles are released and which level lets wheels turn. Most
// measurements take a rotation before a frame and after it, so the order of reading and stepping
// matters.
constexpr float kDt = 0.02f;

// Degrees the local rotation turned about its own x axis from a to b, in (-180, 180].
float TurnAboutX(const eng::Quaternion& a, const eng::Quaternion& b) {
    // The turn is taken in a's own frame, so the pose the wheel already had drops out of the
    // result.
    const eng::Quaternion d = glm::inverse(a) * b;
    // Doubling atan2 can give nearly 360 either way, hence the loops below. A 10 degree turn
    // stored as the negated quaternion gives about -175, doubled -350, and comes out as 10 again.
    float deg = glm::degrees(2.f * std::atan2(d.x, d.w));
    while (deg > 180) deg -= 360;
    while (deg <= -180) deg += 360;
    return deg;
}

// Brings a predicted turn into the range TurnAboutX reports, (-180, 180], so that the two can be
// compared.
float Wrap(float deg) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: 450 becomes
    // 90, 190 becomes -170 and -180 becomes 180.
    deg = std::fmod(deg, 360.f);
    if (deg > 180) deg -= 360;
    if (deg <= -180) deg += 360;
    return deg;
}

// The wheel bodies do not exist after SetUp. A test has to run at least one frame before it reads
// them.
class MoveWheelsFixture : public ::testing::Test {
  protected:
    // A slab of ground 20 m long and a four-wheeled cart standing on it at z = 0.
    void SetUp() override {
        eng::GameObject* ground = e.CreateObject("Ground");
        // One metre thick and centred at -0.5, so its top is at y = 0. It ends at z = 10, which
        // the test of the airborne wheel uses.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<eng::BoxCollider>()->SetSize({40, 1, 20});
        cart = e.CreateObject("Cart");
        cart->transform().SetPosition({0, 0.3f, 0});
        body = cart->AddComponent<eng::Rigidbody>();
        body->SetMass(400);
        auto* box = cart->AddComponent<eng::BoxCollider>();
        // The underside of the box is 0.3 + 0.9 - 0.2 = 1 m above the ground, so the cart is
        // carried by its wheels and not by its hull.
        box->SetCenter({0, 0.9f, 0});
        box->SetSize({2, 0.4f, 4});
        // The order is a rule the tests index by: i < 2 is the front axle at z = 1.5, and odd i is
        // the right side at x = 1.
        for (auto [name, x, z] : {std::tuple{"WheelFL", -1.f, 1.5f},
                                  {"WheelFR", 1.f, 1.5f},
                                  {"WheelRL", -1.f, -1.5f},
                                  {"WheelRR", 1.f, -1.5f}}) {
            eng::GameObject* w = e.CreateObject(name);
            w->transform().SetParent(&cart->transform(), false);
            w->transform().SetLocalPosition({x, 0.4f, z});
            eng::GameObject* tyre = e.CreateObject("Tyre");
            tyre->transform().SetParent(&w->transform(), false);
            // Lays the cylinder's axis along x, the axle about which TurnAboutX measures.
            tyre->transform().SetLocalEulerAngles({0, 0, 90});
            auto* r = tyre->AddComponent<eng::MeshRenderer>();
            r->mesh = eng::MeshShape::Cylinder;
            r->size = {0.8f, 0.3f, 0.8f};  // turned on its side: 0.8 m high
            // The parent is kept, not the tyre, so the fixed 90 degree tilt stays out of the
            // measured rotations.
            meshes.push_back(&w->transform());
        }
        wheels = cart->AddComponent<MoveWheels>();
        // Set before the first frame, because MoveWheels makes its wheel bodies from these two
        // lists.
        wheels->WheelsThatSteer = {meshes[0], meshes[1]};
        wheels->WheelsWithoutSteer = {meshes[2], meshes[3]};
    }
    void Run(double s) {
        // Adding 0.5 rounds to the nearest frame, so a quotient just below a whole number loses no
        // step; 1.5 s is 75 frames.
        for (int i = 0, n = int(s / kDt + 0.5); i < n; ++i) e.Frame(kDt);
    }
    // The wheel body that belongs to meshes[i]. It indexes lists that MoveWheels fills, so it is
    // valid only after a frame has run.
    eng::WheelCollider* Body(size_t i) {
        return i < 2 ? wheels->_wheelsThatSteer[i].second.Get()
                     : wheels->_wheelsWithoutSteer[i - 2].second.Get();
    }

    // Declared first and so destroyed last; the pointers below are plain references into its
    // objects and own nothing.
    eng::Engine e;
    eng::GameObject* cart = nullptr;
    eng::Rigidbody* body = nullptr;
    MoveWheels* wheels = nullptr;
    std::vector<eng::Transform*> meshes;
};

TEST_F(MoveWheelsFixture, BuildsOneWheelBodyBesideEachMeshWithTheTruckTyres) {
    // One frame is enough for MoveWheels to build the bodies, and short enough that the cart has
    // hardly moved.
    e.Frame(kDt);
    ASSERT_EQ(wheels->_wheelsThatSteer.size(), 2u);
    ASSERT_EQ(wheels->_wheelsWithoutSteer.size(), 2u);
    for (size_t i = 0; i < 4; ++i) {
        const auto& entry = i < 2 ? wheels->_wheelsThatSteer[i] : wheels->_wheelsWithoutSteer[i - 2];
        EXPECT_EQ(entry.first.Get(), meshes[i]) << "steering meshes first, in list order";
        eng::WheelCollider* w = entry.second.Get();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->gameObject().Name(), meshes[i]->gameObject().Name() + "Collider");
        EXPECT_EQ(w->transform().Parent(), &cart->transform());
        // The expected place is rebuilt from the index: i = 2 gives (-1, 0.4, -1.5), the rear left
        // wheel.
        EXPECT_LT(glm::length(w->transform().LocalPosition() -
                              eng::Vector3(i % 2 ? 1.f : -1.f, 0.4f, i < 2 ? 1.5f : -1.5f)),
                  0.05f)
            << "at the mesh (give or take the first step's settling)";
        // The radius comes from the mesh's size, 0.8 / 2, so it gets a tolerance, unlike the
        // settings below.
        EXPECT_NEAR(w->radius, 0.4f, 1e-4f) << "half the rendered height";
        EXPECT_FLOAT_EQ(w->suspensionDistance, 0.6f);
        EXPECT_FLOAT_EQ(w->suspensionSpring.spring, 6000);
        EXPECT_FLOAT_EQ(w->suspensionSpring.damper, 600);
        EXPECT_FLOAT_EQ(w->suspensionSpring.targetPosition, 0);
        EXPECT_FLOAT_EQ(w->forwardFriction.extremumSlip, 0.09056766f);
        EXPECT_FLOAT_EQ(w->forwardFriction.extremumValue, 799.9999f);
        EXPECT_FLOAT_EQ(w->forwardFriction.asymptoteSlip, 0.543406f);
        EXPECT_FLOAT_EQ(w->forwardFriction.asymptoteValue, 300);
        EXPECT_FLOAT_EQ(w->forwardFriction.stiffness, 0.82f);
        EXPECT_FLOAT_EQ(w->sidewaysFriction.extremumSlip, 0.1f);
        EXPECT_FLOAT_EQ(w->sidewaysFriction.extremumValue, 2000);
        EXPECT_FLOAT_EQ(w->sidewaysFriction.asymptoteSlip, 3);
        EXPECT_FLOAT_EQ(w->sidewaysFriction.asymptoteValue, 600);
        EXPECT_FLOAT_EQ(w->sidewaysFriction.stiffness, 1.9f);
        EXPECT_EQ(w->Center(), eng::Vector3(0, 0.39f, 0));
    }
}

TEST_F(MoveWheelsFixture, MeshesStandOnTheGroundKeepingTheirPlaceAlongAndAcrossTheAxle) {
    Run(2);
    eng::WheelHit hit;
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(Body(i)->GetGroundHit(hit)) << i;
        const eng::Vector3 p = meshes[i]->LocalPosition();
        // Across and along the cart the mesh must keep the exact values from SetUp; the suspension
        // may move it in height alone.
        EXPECT_FLOAT_EQ(p.x, i % 2 ? 1.f : -1.f) << i;
        EXPECT_FLOAT_EQ(p.z, i < 2 ? 1.5f : -1.5f) << i;
        // The tyre's bottom on the ground: its centre one radius above the contact.
        const float above = glm::dot(meshes[i]->Position() - hit.point, cart->transform().Up());
        EXPECT_NEAR(above, 0.4f, 0.03f) << i;
    }
}

TEST_F(MoveWheelsFixture, ASteeringWheelLogsItsGroundContactWhenItChanges) {
    eng::LogCapture log;
    Run(2);
    // The shorter text is contained in the longer one, yet the two counts have to move separately:
    // below, one rises by 2 while the other stays. Count must therefore not match inside a longer
    // message.
    const int landed = log.Count("Hitting Ground"), airborne = log.Count(" NOT Hitting Ground");
    EXPECT_EQ(landed, 2) << "each steering wheel once, not every frame";
    // A wheel may or may not report being in the air before it first lands, so only the upper
    // limit is fixed.
    EXPECT_LE(airborne, 2);
    // Lifted off the ground: each says so once.
    body->SetIsKinematic(true);
    // Five metres up is far beyond the 0.6 m of suspension. Being kinematic, the cart does not
    // fall back, so the second that follows holds one change per steering wheel.
    cart->transform().SetPosition({0, 5, 0});
    Run(1);
    EXPECT_EQ(log.Count(" NOT Hitting Ground"), airborne + 2);
    EXPECT_EQ(log.Count("Hitting Ground"), landed);
}

TEST_F(MoveWheelsFixture, AWheelInTheAirTurnsAtItsLastRateAndStaysAtItsLastHeight) {
    Run(1.5);
    body->SetVelocity({0, 0, 6});
    // Rolling: each frame a mesh turns by what its wheel's rpm gives.
    bool rolled = false;
    // 40 frames are 0.8 s, about 4.8 m at 6 m/s. The rear wheels get from z = -1.5 to about 3.3,
    // still well on the slab.
    for (int i = 0; i < 40; ++i) {
        const eng::Quaternion before = meshes[2]->LocalRotation();
        e.Frame(kDt);
        // At 6 m/s a 0.4 m wheel makes about 143 rpm, which is some 17 degrees in a frame.
        const float expected = Wrap(Body(2)->Rpm() / 60.f * 360.f * kDt);
        EXPECT_NEAR(TurnAboutX(before, meshes[2]->LocalRotation()), expected, 0.05f);
        // Without this a wheel that stood still would pass, as 0 turned equals 0 expected.
        rolled |= std::abs(expected) > 5;
    }
    EXPECT_TRUE(rolled);
    // Off the end of the slab.
    eng::WheelHit hit;
    // Limits the wait to 200 frames, so a cart that stops on the slab fails at the assertion below
    // and does not hang the test.
    int guard = 0;
    while (Body(2)->GetGroundHit(hit) && guard++ < 200) e.Frame(kDt);
    ASSERT_FALSE(Body(2)->GetGroundHit(hit));
    // Read on the first frame without contact, as the height both rear meshes have to hold from
    // here on.
    const float height[2] = {meshes[2]->LocalPosition().y, meshes[3]->LocalPosition().y};
    for (int i = 0; i < 5; ++i) {
        const eng::Quaternion before = meshes[2]->LocalRotation();
        e.Frame(kDt);
        // The falling cart may touch something again; the mesh then follows the ground and the
        // checks for the air no longer apply.
        if (Body(2)->GetGroundHit(hit)) break;
        EXPECT_GT(std::abs(Body(2)->Rpm()), 5.f) << "still spinning";
        EXPECT_NEAR(TurnAboutX(before, meshes[2]->LocalRotation()), Wrap(Body(2)->Rpm() / 60.f * 360.f * kDt),
                    0.05f);
        // Compared exactly: in the air the height must be left untouched, not merely stay close.
        EXPECT_EQ(meshes[2]->LocalPosition().y, height[0]);
        EXPECT_EQ(meshes[3]->LocalPosition().y, height[1]);
    }
}

TEST_F(MoveWheelsFixture, RotateWheelByWheelBodyTurnsItsMeshAsItsWheelRolls) {
    // A wheel body of its own beside the cart's, with a separate mesh to turn.
    eng::GameObject* holder = e.CreateObject("Extra");
    holder->transform().SetParent(&cart->transform(), false);
    holder->transform().SetLocalPosition({0, 0.4f, 0});
    auto* wc = holder->AddComponent<eng::WheelCollider>();
    wc->radius = 0.4f;
    eng::GameObject* mesh = e.CreateObject("ExtraMesh");
    mesh->transform().SetParent(&cart->transform(), false);
    // The turner sits on the object with the wheel body, while the mesh it turns is a separate
    // object named by its field.
    auto* turner = holder->AddComponent<RotateWheelByWheelBody>();
    turner->wheel = mesh;
    // A second one without a wheel body on its object does nothing.
    eng::GameObject* idle = e.CreateObject("Idle");
    idle->transform().SetParent(&cart->transform(), false);
    eng::GameObject* idleMesh = e.CreateObject("IdleMesh");
    idle->AddComponent<RotateWheelByWheelBody>()->wheel = idleMesh;
    Run(1.5);
    // At 5 m/s a 0.4 m wheel turns about 14 degrees a frame, well over the 5 that count as
    // rolling.
    body->SetVelocity({0, 0, 5});
    bool rolled = false;
    for (int i = 0; i < 30; ++i) {
        const eng::Quaternion before = mesh->transform().LocalRotation();
        e.Frame(kDt);
        const float expected = Wrap(wc->Rpm() / 60.f * 360.f * kDt);
        EXPECT_NEAR(TurnAboutX(before, mesh->transform().LocalRotation()), expected, 0.05f);
        rolled |= std::abs(expected) > 5;
    }
    EXPECT_TRUE(rolled);
    // The quaternion's first argument is w, so this is the identity the mesh was created with.
    EXPECT_EQ(idleMesh->transform().LocalRotation(), eng::Quaternion(1, 0, 0, 0));
}

// Fixed-rate turners: degrees per 0.02 s frame.
TEST(FixedRateWheels, TurnAtTheirRatesUnlessStopped) {
    eng::Engine e;
    struct Case {
        const char* what;
        float speed;
        bool stop;
        // Expected degrees in one frame, the speed times 0.02 s: 90 gives 1.8 and -300 gives -6.
        float perFrame;
    };
    const Case cases[] = {{"WheelRotate", 0, false, 4.f},
                          {"WheelRoation_ForCar at 90", 90, false, 1.8f},
                          {"WheelRoation_ForCar backwards", -300, false, -6.f},
                          {"WheelRoation_ForCar stopped", 500, true, 0.f}};
    std::vector<eng::GameObject*> objs;
    for (const Case& c : cases) {
        eng::GameObject* g = e.CreateObject(c.what);
        // The value 4 doubles as the mark of the WheelRotate row, which has no speed to set. A
        // WheelRoation_ForCar row expecting 4 would get the wrong component.
        if (c.perFrame == 4.f) {
            g->AddComponent<WheelRotate>();
        } else {
            auto* w = g->AddComponent<WheelRoation_ForCar>();
            w->speed = c.speed;
            w->stopRotation = c.stop;
        }
        objs.push_back(g);
    }
    // A frame before measuring keeps whatever the components do on their first frame out of the
    // result.
    e.Frame(kDt);
    for (size_t i = 0; i < objs.size(); ++i) {
        const eng::Quaternion before = objs[i]->transform().LocalRotation();
        e.Frame(kDt);
        EXPECT_NEAR(TurnAboutX(before, objs[i]->transform().LocalRotation()), cases[i].perFrame, 1e-3f)
            << cases[i].what;
    }
}

// A scene of that name holding one turning wheel; true when the wheel stood still.
bool StandsStillInScene(const std::string& name) {
    eng::ScopedPrefs prefs;
    eng::Engine e;
    auto& scenes = e.Get<eng::SceneManager>();
    // At speed 400 the wheel turns 8 degrees a frame, so the ten frames below make 80 and cannot
    // bring it back to its starting pose.
    scenes.Catalog().AddScene(name, R"({"objects": [{"name": "Wheel", "components": [
        {"type": "WheelRoation_ForCar", "fields": {"speed": 400}}]}]})");
    scenes.SetBuildList(eng::BuildList({{name, {}}}));
    EXPECT_TRUE(scenes.LoadSceneNow(name));
    eng::GameObject* w = e.Find("Wheel");
    e.Frame(kDt);
    const eng::Quaternion before = w->transform().LocalRotation();
    for (int i = 0; i < 10; ++i) e.Frame(kDt);
    // Both have to hold, the flag being set and the pose being exactly unchanged.
    return w->GetComponent<WheelRoation_ForCar>()->stopRotation && w->transform().LocalRotation() == before;
}

TEST(WheelRoationForCarScene, NeverTurnsInTheSceneLevel1) {
    EXPECT_TRUE(StandsStillInScene("Level1"));
    EXPECT_FALSE(StandsStillInScene("Level2"));
    // This name begins with "Level1", so it fails if the rule compares only the start of the scene
    // name.
    EXPECT_FALSE(StandsStillInScene("Level10"));
}

TEST(StopAndStartCarAlone, WithoutALevelControllerHoldsTheCarAndDoesNothing) {
    eng::Engine e;
    eng::GameObject* car = e.CreateObject("Car");
    auto* rb = car->AddComponent<eng::Rigidbody>();
    // The test freezes the body itself, so finding it kinematic at the end shows that the
    // component did not release it.
    rb->SetIsKinematic(true);
    auto* hold = car->AddComponent<StopAndStartCar>();
    hold->car = car;
    hold->gameStarted = true;  // the first frame starts it over
    for (int i = 0; i < 20; ++i) e.Frame(kDt);
    EXPECT_FALSE(hold->gameStarted);
    EXPECT_TRUE(rb->IsKinematic());
}

class ParkedVehicles : public LevelFixture {};

TEST_F(ParkedVehicles, HeldUntilTheObjectiveIsClosedThenReleasedOnce) {
    Load(2);
    std::vector<StopAndStartCar*> held = e.FindObjectsOfType<StopAndStartCar>();
    ASSERT_FALSE(held.empty()) << "the scene parks vehicles";
    Run(1);
    for (auto* h : held) {
        // Must pass before the car is dereferenced on the next line.
        ASSERT_NE(h->car, nullptr);
        EXPECT_TRUE(h->car->GetComponent<eng::Rigidbody>()->IsKinematic()) << h->car->Name();
        EXPECT_FALSE(h->gameStarted);
    }
    ASSERT_TRUE(Click("okButtonClicked"));
    // A single frame has to be enough for the release to follow the closed objective.
    e.Frame(kDt);
    for (auto* h : held) {
        EXPECT_TRUE(h->gameStarted);
        EXPECT_FALSE(h->car->GetComponent<eng::Rigidbody>()->IsKinematic()) << h->car->Name();
    }
    // Released once: the flag going false and true again neither holds nor releases again.
    gs().IsGameStarted = false;
    Run(0.2);
    eng::Rigidbody* first = held[0]->car->GetComponent<eng::Rigidbody>();
    EXPECT_FALSE(first->IsKinematic());
    // Frozen again by hand as a probe: a second release would clear it when the flag returns to
    // true.
    first->SetIsKinematic(true);
    gs().IsGameStarted = true;
    Run(0.2);
    EXPECT_TRUE(first->IsKinematic());
}

TEST_F(ParkedVehicles, StandOnTheirWheelsAtRestAfterRelease) {
    Load(2);
    StartDriving();
    Run(6);
    eng::WheelHit hit;
    int moveWheels = 0, turners = 0;
    for (StopAndStartCar* h : e.FindObjectsOfType<StopAndStartCar>()) {
        const std::string name = h->car->Name();
        // Both kinds of wheel driver are counted, so that the loop cannot pass on a level that
        // lacks one of them.
        moveWheels += h->car->GetComponent<MoveWheels>() != nullptr;
        turners += !h->car->GetComponentsInChildren<RotateWheelByWheelBody>().empty();
        auto wheelBodies = h->car->GetComponentsInChildren<eng::WheelCollider>();
        EXPECT_GE(wheelBodies.size(), 4u) << name;
        for (eng::WheelCollider* w : wheelBodies)
            EXPECT_TRUE(w->GetGroundHit(hit)) << name << " " << w->gameObject().Name();
        // A turned mesh sits where its wheel body rests.
        for (auto* turner : h->car->GetComponentsInChildren<RotateWheelByWheelBody>()) {
            eng::Vector3 centre;
            eng::Quaternion spin;
            // Only the centre is compared; spin is there because the call fills both.
            turner->gameObject().GetComponent<eng::WheelCollider>()->GetWorldPose(centre, spin);
            EXPECT_LT(glm::length(turner->wheel->transform().Position() - centre), 0.08f) << name;
        }
        eng::Rigidbody* rb = h->car->GetComponent<eng::Rigidbody>();
        EXPECT_LT(glm::length(rb->Velocity()), 0.05f) << name << " stays parked";
        // An up axis with y above 0.999 means a tilt of less than about 2.6 degrees.
        EXPECT_GT(h->car->transform().Up().y, 0.999f) << name << " level";
        EXPECT_GT(h->car->transform().Position().y, -0.6f) << name << " not sunk";
    }
    EXPECT_GT(moveWheels, 0);
    EXPECT_GT(turners, 0);
}

TEST_F(ParkedVehicles, WheelRoationForCarStandsInLevelOneAndTurnsInLevelTwo) {
    for (int level : {1, 2}) {
        // Built anew for each level, so nothing of level 1's scene is left when level 2 is
        // checked.
        FreshGameplay g;
        g.Load(level);
        auto all = g.engine.FindObjectsOfType<WheelRoation_ForCar>();
        ASSERT_FALSE(all.empty());
        for (auto* w : all) EXPECT_EQ(w->stopRotation, level == 1) << level;
        EXPECT_EQ(WheelRoation_ForCar::LevelSceneName(), "Level" + std::to_string(level));
    }
}

}  // namespace

namespace {

// Each wheel, camera and traffic component is registered and sits in a shipped scene or prefab.
TEST(WheelAndTrafficContent, EveryComponentIsRegisteredAndPlaced) {
    eng::SceneCatalog catalog;
    std::string all;
    for (const auto& files : {catalog.SceneFiles(), catalog.PrefabFiles()})
        for (const std::string& path : files) {
            std::ifstream in(path);
            all += std::string(std::istreambuf_iterator<char>(in), {});
        }
    ASSERT_FALSE(all.empty());
    for (const char* name :
         {"MoveWheels", "rotateWheel", "RotateWheelByWheelBody", "WheelRotate", "WheelRoation_ForCar",
          "StopAndStartCar", "FollowCam", "followMiniMap", "CameraHandler", "moveTyre",
          "Simple_TrafficSystem", "TrafficAI", "WaypointMoverStarter"}) {
        EXPECT_NE(eng::Registry::Find(name), nullptr) << name;
        // The quotes around the name make it match whole, so WheelRotate is not found inside a
        // longer type name. The search also depends on the one space after the colon.
        EXPECT_NE(all.find("\"type\": \"" + std::string(name) + "\""), std::string::npos)
            << name << " is placed nowhere";
    }
}

// A base tractor's wheels turn as it drives, or it stands: never a tractor doing rounds on
// wheels that do not turn (its front wheels stand still in level 1).
TEST(BaseTractor, DrivesOnTurningWheelsOrStaysParked) {
    for (int level : {1, 2}) {
        FreshGameplay f;
        test_support::ResetGameServices();
        GameplayScript& gs = f.Load(level);
        // Searches depth first and returns the first match or null. It is a std::function because
        // the lambda has to call itself by name.
        std::function<eng::Transform*(eng::Transform&)> find = [&](eng::Transform& t) -> eng::Transform* {
            if (t.gameObject().Name() == "Tractor") return &t;
            for (int i = 0; i < t.ChildCount(); ++i)
                if (eng::Transform* hit = find(*t.GetChild(i))) return hit;
            return nullptr;
        };
        // Levels count from 1 but the list from 0.
        eng::Transform* tractor = find(gs.levels[size_t(level - 1)]->transform());
        ASSERT_NE(tractor, nullptr) << level;
        std::vector<eng::Transform*> wheels;
        for (const char* w : {"FrontL", "FrontR", "RearL", "RearR"}) wheels.push_back(tractor->Find(w));
        const eng::Vector3 at = tractor->Position();
        std::vector<eng::Quaternion> spin;
        for (eng::Transform* w : wheels) spin.push_back(w->LocalRotation());
        for (int i = 0; i < 100; ++i) f.engine.Frame(kDt);
        // Two seconds of frames have passed; more than 1 m counts as driving, so slight settling
        // does not.
        const bool drove = glm::distance(tractor->Position(), at) > 1.f;
        // Level 1 must keep the tractor parked and level 2 must move it, so both branches of the
        // rule are exercised.
        EXPECT_EQ(drove, level != 1) << "level " << level;
        for (size_t k = 0; k < wheels.size(); ++k)
            EXPECT_EQ(wheels[k]->LocalRotation() != spin[k], drove) << "level " << level << " wheel " << k;
    }
}

}  // namespace
