// Landslides, the camera shake, stones, pedestrians, water and obstacles on a fixture; each
// delayed failure is also checked to do nothing once the level has ended.
#include <glm/gtc/quaternion.hpp>

#include "missions/MissionFixture.h"
#include "missions/ambience/Colliding.h"
#include "missions/hazards/CharacterAnimScript.h"
#include "missions/hazards/CollisiionDetection.h"
#include "missions/hazards/LandSliding.h"
#include "missions/hazards/LandSlindingTriger.h"
#include "missions/hazards/RemoveWarning.h"
#include "missions/hazards/StoneHit.h"
#include "missions/hazards/collideWithHumen.h"
#include "missions/troops_cargo/ObjectDropScript.h"
#include "platform/animation/Animation.h"
#include "platform/physics/Collision.h"
#include "platform/ui/Text.h"
#include "vehicle/cameras/CameraShake.h"

namespace {

// Sets off the hazards one by one and checks what they do at once and what follows later. A test
// either moves the car through a trigger zone or hands a script a hand-made collision, then steps
// time to just before and just after the expected failure. The outcome is read from the level's
// fail dialog and its text, which the scripts reach through the level controller. Which of the
// car's two colliders counts differs between scripts, so the positions in the tests are chosen to
// bring in one or the other.
class HazardsTest : public MissionFixture {
  protected:
    void SetUp() override {
        MissionFixture::SetUp();
        failDialog = e.CreateObject("LevelFailDialog");
        failDialog->SetActive(false);
        gs->LevelFailDialog = failDialog;
        gameOverText = e.CreateObject("GameOverText")->AddComponent<eng::Text>();
        gameOverText->text = "Level failed";
        // Starts with a neutral text, so that a pedestrian's message can be told from the default
        // one.
        gs->GameOverText = gameOverText;
    }
    bool Failed() const { return failDialog->ActiveSelf(); }
    // Fills in the collider and nothing else, for scripts whose OnCollisionEnter is called
    // directly instead of through a physics contact.
    eng::Collision HitBy(eng::GameObject* g) {
        eng::Collision c;
        c.collider = g->GetComponent<eng::Collider>();
        return c;
    }
    eng::GameObject* failDialog = nullptr;
    eng::Text* gameOverText = nullptr;
};

TEST_F(HazardsTest, ALandslideWarnsShakesAndReleasesEveryRockOnce) {
    // The second pass has no CameraShake in the scene. The landslide is never handed one, so it
    // has to find the shake itself and still release the rocks when there is none.
    for (bool withShake : {true, false}) {
        SCOPED_TRACE(withShake ? "with a shake" : "without a shake");
        eng::GameObject* cam = e.CreateObject("Camera");
        CameraShake* shake = withShake ? cam->AddComponent<CameraShake>() : nullptr;
        eng::GameObject* rocks = e.CreateObject("Rocks");
        std::vector<eng::Rigidbody*> bodies;
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* r = e.CreateObject("Rock");
            r->transform().SetParent(&rocks->transform(), false);
            // At x 20, 23 and 26 the rocks are clear of the zone, which ends at x 4, so once
            // released they cannot fall on the car.
            r->transform().SetLocalPosition({20.0f + 3 * float(i), 5, 0});
            auto* rb = r->AddComponent<eng::Rigidbody>();
            // Held in place until the slide; losing this flag is how the test sees a rock
            // released.
            rb->SetIsKinematic(true);
            bodies.push_back(rb);
        }
        eng::GameObject* warning = e.CreateObject("Warning");
        warning->SetActive(false);
        eng::GameObject* slideObj = Trigger("Slide", {0, 0, 0}, {8, 3, 1});
        auto* slide = slideObj->AddComponent<LandSliding>();
        slide->RockParnet = rocks;
        slide->Warning = warning;
        // A reference that turns false once its object is destroyed, where the plain pointer would
        // be left dangling.
        eng::Ref<eng::GameObject> slideRef(slideObj);
        e.Frame(0.02f);

        MoveCar({0, 0, 1.5f}, 1);  // the "Bus" collider alone does not start it
        EXPECT_FALSE(warning->ActiveSelf());
        MoveCar({0, 0, -2.0f}, 1);  // the cab does
        EXPECT_TRUE(warning->ActiveSelf());
        for (auto* rb : bodies) EXPECT_FALSE(rb->IsKinematic());
        if (shake) {
            EXPECT_TRUE(shake->Shaking());
        }
        e.Frame(0.02f);
        EXPECT_FALSE(slideRef) << "the landslide runs once";
        // Clears the ground for the second pass: the car is out of the way so that it can enter
        // the next zone afresh, and the old camera is gone so that its shake cannot be found.
        MoveCar({0, 0, -40});
        eng::Destroy(cam);
        eng::Destroy(rocks);
        eng::Destroy(warning);
        e.Frame(0.02f);
    }
}

// The car at 1.5 brings in the "Bus" collider, which did not start the landslide above but is
// enough for this earlier trigger.
TEST_F(HazardsTest, TheEarlyTriggerShowsTheStonesAndTheLastOneTakesTheSignDown) {
    eng::GameObject* stones = e.CreateObject("Stones");
    stones->SetActive(false);
    Trigger("Early", {0, 0, 0}, {8, 3, 1})->AddComponent<LandSlindingTriger>()->stones = stones;
    eng::GameObject* sign = e.CreateObject("Sign");
    eng::GameObject* removeObj = Trigger("Remove", {0, 0, 30}, {8, 3, 1});
    removeObj->AddComponent<RemoveWarning>()->warning = sign;
    eng::Ref<eng::GameObject> removeRef(removeObj);
    e.Frame(0.02f);
    MoveCar({0, 0, 1.5f});
    EXPECT_TRUE(stones->ActiveSelf());
    // Two short of the zone at 30, the same offset at which the cab entered the landslide.
    MoveCar({0, 0, 28.0f});
    EXPECT_FALSE(sign->ActiveSelf());
    EXPECT_FALSE(removeRef);
}

// The camera starts away from the origin and turned, so the limits hold only if the shake moves
// around the pose it found. Adding random offsets to a quaternion can spoil its length, hence the
// check for 1 in each frame.
TEST_F(HazardsTest, AShakeLastsEighteenFramesWithAValidRotation) {
    eng::GameObject* cam = e.CreateObject("Camera");
    cam->transform().SetLocalPosition({1, 2, 3});
    cam->transform().SetLocalRotation(glm::angleAxis(0.7f, eng::Vector3{0, 1, 0}));
    auto* shake = cam->AddComponent<CameraShake>();
    e.Frame(0.02f);
    shake->Shake();
    int frames = 0;
    // The cap of 100 turns a shake that never ends into a failed count instead of a hang.
    while (shake->Shaking() && frames < 100) {
        e.Frame(0.02f);
        ++frames;
        EXPECT_NEAR(glm::length(cam->transform().LocalRotation()), 1, 1e-5);
        EXPECT_LT(glm::distance(cam->transform().LocalPosition(), eng::Vector3{1, 2, 3}), 0.091f);
    }
    EXPECT_EQ(frames, 18);
    const eng::Vector3 last = cam->transform().LocalPosition();
    e.Frame(0.02f);
    EXPECT_EQ(cam->transform().LocalPosition(), last) << "the last pose stays";
}

// The failure is due 2 s after the hit, so the checks fall at 1.9 s and 2.1 s.
TEST_F(HazardsTest, AStoneFreezesTheHitVehicleExplodesAndFailsTwoSecondsLater) {
    // Made movable first, as otherwise the freeze could not be seen.
    body->SetIsKinematic(false);
    eng::GameObject* fx = e.CreateObject("Blast");
    fx->AddComponent<eng::AudioSource>();
    fx->SetActive(false);
    e.CreateObject("ExplosionSound")->AddComponent<eng::AudioSource>()->clip = std::string("explosion");
    auto* stone = e.CreateObject("Stone")->AddComponent<StoneHit>();
    stone->explosion = &fx->transform();
    // Given no explosion of its own. It shows that isExplode, which is static, silences the other
    // stones after the first hit.
    auto* second = e.CreateObject("Stone2")->AddComponent<StoneHit>();
    e.Frame(0.02f);

    eng::Collision byBus = HitBy(bus);
    stone->OnCollisionEnter(byBus);
    EXPECT_FALSE(StoneHit::isExplode) << "the stones react to the cab only";
    eng::Collision byCab = HitBy(cab);
    stone->OnCollisionEnter(byCab);
    EXPECT_TRUE(StoneHit::isExplode);
    EXPECT_TRUE(body->IsKinematic()) << "the body the cab collider belongs to stops dead";
    EXPECT_EQ(StoneHit::Car.Get(), cab);
    EXPECT_EQ(sounds().PlayCount("explosion"), 1);
    // Counts by the start of the name, so a copy whose name has something added to "Blast" is
    // included.
    int copies = 0;
    for (auto* a : e.FindObjectsOfType<eng::AudioSource>())
        if (a->gameObject().Name().rfind("Blast", 0) == 0) ++copies;
    EXPECT_EQ(copies, 1);
    second->OnCollisionEnter(byCab);
    EXPECT_EQ(sounds().PlayCount("explosion"), 1) << "no second explosion";
    Run(1.9);
    EXPECT_FALSE(Failed());
    Run(0.2);
    EXPECT_TRUE(Failed());
}

// Starts three failures with delays of 1 s for the water, 2 s for the stone and 2.5 s for the
// pedestrian, and completes the level before the first is due. Running 3 s outlasts the longest,
// so a failure that does not ask whether the level has ended would show.
TEST_F(HazardsTest, DelayedFailuresDoNothingOnceTheLevelIsCompleted) {
    e.CreateObject("ExplosionSound")->AddComponent<eng::AudioSource>();
    auto* stone = e.CreateObject("Stone")->AddComponent<StoneHit>();
    eng::GameObject* walker = Trigger("Walker", {0, 0, 20}, {2, 3, 1});
    walker->AddComponent<CharacterAnimScript>();
    auto* water = Trigger("Water", {0, 0, 40}, {8, 3, 1})->AddComponent<CollisiionDetection>();
    (void)water;
    e.Frame(0.02f);
    eng::Collision byCab = HitBy(cab);
    stone->OnCollisionEnter(byCab);
    MoveCar({0, 0, 21.5f});
    MoveCar({0, 0, 41.5f});
    gs->GameComplete();
    Run(3);
    EXPECT_FALSE(Failed());
    EXPECT_NE(gameOverText->text, "You Hit A Man!!!");
}

TEST_F(HazardsTest, APedestrianFallsAndFailsTheLevelTwoAndAHalfSecondsLater) {
    eng::GameObject* walker = Trigger("Walker", {0, 0, 0}, {2, 3, 1});
    auto* anim = walker->AddComponent<eng::Animation>();
    // Off, so that a playing "death" clip can only come from the script.
    anim->playAutomatically = false;
    anim->clips.emplace_back("death");
    walker->AddComponent<CharacterAnimScript>();
    eng::Ref<eng::GameObject> ref(walker);
    e.Frame(0.02f);
    MoveCar({0, 0, 1.5f}, 1);
    EXPECT_TRUE(anim->IsPlaying("death"));
    EXPECT_EQ(sounds().PlayCount("death"), 1);
    Run(2.4);
    EXPECT_FALSE(Failed());
    Run(0.2);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(gameOverText->text, "You Hit A Man!!!");
    EXPECT_FALSE(ref);
}

// Unlike the walker above, this zone has no delay: the dialog is up after the move. The
// "hitWithMan" preference must read 0 afterwards so that the hit is not carried on.
TEST_F(HazardsTest, APedestrianZoneFailsAtOnceWithItsTextAndClearsTheFlag) {
    Trigger("Zone", {0, 0, 0}, {8, 3, 1})->AddComponent<collideWithHumen>()->GPScript = gs;
    e.Frame(0.02f);
    MoveCar({0, 0, 1.5f}, 1);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(gameOverText->text, "You dropped your cargo or you ran over somebody !!!");
    EXPECT_EQ(eng::Prefs::GetInt("hitWithMan"), 0);
}

TEST_F(HazardsTest, DeepWaterSplashesOnceAndFailsASecondLater) {
    eng::GameObject* splash = e.CreateObject("Splash");
    splash->AddComponent<eng::AudioSource>();
    splash->SetActive(false);
    auto* water = Trigger("Water", {0, 0, 0}, {8, 3, 1})->AddComponent<CollisiionDetection>();
    water->WaterSplash = splash;
    e.Frame(0.02f);
    MoveCar({0, 0, 1.5f}, 1);
    // Drives out and in again, so that the water gets a second contact to ignore. The second of
    // delay counts from the first one, and the frames of these moves use up part of the 0.1 s to
    // spare before the check at 0.9.
    MoveCar({0, 0, -40}, 1);
    MoveCar({0, 0, 1.5f}, 1);
    int copies = 0;
    for (auto* a : e.FindObjectsOfType<eng::AudioSource>())
        if (a->gameObject().Name().rfind("Splash", 0) == 0) ++copies;
    EXPECT_EQ(copies, 1) << "the water fires once";
    Run(0.9);
    EXPECT_FALSE(Failed());
    Run(0.2);
    EXPECT_TRUE(Failed());
}

// The same "hurdle" tag has two meanings: a crate that touches it makes a sound, while a dropped
// load fails the level. The crate comes first because the fail dialog, once shown, stays up.
TEST_F(HazardsTest, ObstaclesBumpAndALoadTouchingOneFailsTheLevel) {
    e.CreateObject("Colliding")->AddComponent<eng::AudioSource>()->clip = std::string("bump");
    eng::GameObject* hurdle = Trigger("Hurdle", {0, 0, 0}, {8, 3, 1});
    hurdle->SetTag("hurdle");
    auto* bumper = e.CreateObject("Crate")->AddComponent<Colliding>();
    eng::Collision byHurdle = HitBy(hurdle);
    eng::Collision byBus = HitBy(bus);
    bumper->OnCollisionEnter(byBus);
    EXPECT_EQ(sounds().PlayCount("bump"), 0);
    bumper->OnCollisionEnter(byHurdle);
    EXPECT_EQ(sounds().PlayCount("bump"), 1);
    EXPECT_FALSE(Failed()) << "a bump is only a sound";

    eng::GameObject* load = e.CreateObject("Load");
    auto* drop = load->AddComponent<ObjectDropScript>();
    eng::GameObject* snd = e.CreateObject("DropSound");
    snd->AddComponent<eng::AudioSource>()->clip = std::string("drop");
    drop->objectDrop = snd;
    eng::Ref<eng::GameObject> ref(load);
    // The vehicle's own collider comes first, as a load resting on the truck must not count as
    // dropped.
    drop->OnTriggerEnter(*bus->GetComponent<eng::Collider>());
    EXPECT_FALSE(Failed());
    drop->OnTriggerEnter(*hurdle->GetComponent<eng::Collider>());
    EXPECT_TRUE(Failed());
    EXPECT_EQ(sounds().PlayCount("drop"), 1);
    e.Frame(0.02f);
    EXPECT_FALSE(ref);
}

}  // namespace
