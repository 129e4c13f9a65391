/*
 * Checks ray, sphere and box queries against shapes whose hit points can be worked out by hand.
 * Several tests share the layout built by Scene, while the others create their own engine. Objects
 * are set up first, then at least one frame runs, and only then is the world queried; a later
 * layer change is followed by another frame for the same reason. Expected distances come from face
 * positions, and the tolerances leave room for rounded edges and for meshes made of flat facets.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"

using namespace eng;
using namespace physics_test;

namespace {
// The engine must stay the first member: members are initialised in declaration order, and those
// below use it. The crate fills z 4.5 to 5.5, the trigger zone z 9 to 11, and the ball x 2 to 4,
// so rays along x = 0 miss the ball.
struct Scene {
    Engine e;
    PhysicsWorld& world = e.Get<PhysicsWorld>();
    GameObject* ground = Ground(e);
    GameObject* crate = Box(e, "Crate", Vector3(0, 0.5f, 5), Vector3(1), 0);
    GameObject* zone = Box(e, "Zone", Vector3(0, 1, 10), Vector3(2), 0, true);
    GameObject* ball = e.CreateObject("Ball");
    Scene() {
        ball->transform().SetPosition(Vector3(3, 1, 5));
        ball->AddComponent<SphereCollider>()->SetRadius(1);
        ball->SetLayer(8);
        e.Frame(0.02f);
    }
};
}  // namespace

TEST(Queries, RaycastReportsPointNormalDistanceAndCollider) {
    Scene s;
    RaycastHit hit;
    // The direction has length 2, yet the distance must come out in metres: the crate's near face
    // is at 5 - 0.5 = 4.5, not 2.25 direction lengths.
    ASSERT_TRUE(s.world.Raycast(Vector3(0, 0.5f, 0), Vector3(0, 0, 2), hit));
    EXPECT_EQ(hit.collider, s.crate->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    // The crate was built with mass 0, so there is no body to report.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_EQ(hit.transform(), &s.crate->transform());
    // Too short, pointing away, or a zero direction: nothing.
    EXPECT_FALSE(s.world.Raycast(Vector3(0, 0.5f, 0), Vector3(0, 0, 1), hit, 4.f));
    EXPECT_FALSE(s.world.Raycast(Vector3(0, 0.5f, 0), Vector3(0, 1, 0), hit));
    EXPECT_FALSE(s.world.Raycast(Vector3(0, 0.5f, 0), Vector3(0), hit));
}

TEST(Queries, LayerMasksAndTriggers) {
    Scene s;
    RaycastHit hit;
    // The ball on layer 8 blocks the ray unless masked out.
    ASSERT_TRUE(s.world.Raycast(Vector3(3, 1, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Ball");
    // Clearing bit 8 leaves the other layers in the mask, but nothing else lies on this line: the
    // ray runs level, 1 m above the ground.
    EXPECT_FALSE(s.world.Raycast(Vector3(3, 1, 0), Vector3(0, 0, 1), hit, 100, ~(1u << 8)));
    // Layer 2 is skipped by default.
    s.ball->SetLayer(2);
    s.e.Frame(0.02f);
    EXPECT_FALSE(s.world.Raycast(Vector3(3, 1, 0), Vector3(0, 0, 1), hit));
    // Triggers are hit unless asked otherwise.
    ASSERT_TRUE(s.world.Raycast(Vector3(0, 1, 7), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Zone");
    // The ray starts at z = 7, already past the crate, so with triggers ignored nothing is left to
    // hit.
    ASSERT_FALSE(s.world.Raycast(Vector3(0, 1, 7), Vector3(0, 0, 1), hit, 100, kDefaultRaycastLayers,
                                 QueryTriggers::Ignore));
    // The results are expected nearest first: the crate after 14.5 m, then the zone after 19 m.
    auto all = s.world.RaycastAll(Vector3(0, 0.5f, -10), Vector3(0, 0, 1));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject().Name(), "Crate");
    EXPECT_EQ(all[1].collider->gameObject().Name(), "Zone");
}

TEST(Queries, SphereCastAndOverlaps) {
    Scene s;
    RaycastHit hit;
    // A 0.5 m ball sent along x = 0.8, just off the ground, grazes the crate (half width 0.5).
    ASSERT_TRUE(s.world.SphereCast(Vector3(0.8f, 0.6f, 0), 0.5f, Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Crate");
    // The sphere's centre passes 0.3 m beside the crate's edge, so contact comes sqrt(0.5² - 0.3²)
    // = 0.4 m before the face, at about 4.1 m.
    EXPECT_NEAR(hit.distance, 4.5f - std::sqrt(0.25f - 0.09f), 0.03f);  // box edges are rounded by 4 cm
    // At x = 1.1 the gap to the crate is 0.6 m, more than the radius. The 8 m limit matters too:
    // the zone would be touched at about 8.5 m.
    EXPECT_FALSE(s.world.SphereCast(Vector3(1.1f, 0.6f, 0), 0.5f, Vector3(0, 0, 1), hit, 8.f));
    // The crate's side is 1 m away, the ground 0.5 m, and the ball's centre about 1.58 m against a
    // summed radius of 2.2 m.
    auto near = s.world.OverlapSphere(Vector3(1.5f, 0.5f, 5), 1.2f);
    std::vector<std::string> names;
    for (Collider* c : near) names.push_back(c->gameObject().Name());
    // Sorted so that the check does not depend on the order in which overlaps are returned.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Ball", "Crate", "Ground"}));
    EXPECT_EQ(s.world.OverlapSphere(Vector3(1.5f, 0.5f, 5), 1.2f, ~1u).size(),
              1u);  // only the ball (layer 8)
    // The small box sits around y = 1, inside the zone and clear of the ground, so the trigger is
    // the only possible result.
    auto boxed = s.world.OverlapBox(Vector3(0, 1, 10), Vector3(0.2f), Quaternion(1, 0, 0, 0), kAllLayers,
                                    QueryTriggers::Collide);
    ASSERT_EQ(boxed.size(), 1u);
    EXPECT_EQ(boxed[0]->gameObject().Name(), "Zone");
    EXPECT_TRUE(s.world
                    .OverlapBox(Vector3(0, 1, 10), Vector3(0.2f), Quaternion(1, 0, 0, 0), kAllLayers,
                                QueryTriggers::Ignore)
                    .empty());
}

TEST(Queries, QueriesSeeWhereBodiesMovedTo) {
    Engine e;
    auto& world = e.Get<PhysicsWorld>();
    GameObject* ball = e.CreateObject("Ball");
    ball->AddComponent<SphereCollider>();
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(Vector3(50, 0, 0));
    // Ten frames at 50 m/s carry the ball about 10 m, far outside the 0.6 m query left at the
    // origin. A stale position would fail both checks below.
    RunFor(e, 0.2f);
    EXPECT_EQ(world.OverlapSphere(Vector3(0), 0.6f).size(), 0u);
    EXPECT_EQ(world.OverlapSphere(ball->transform().Position(), 0.6f).size(), 1u);
}

TEST(Queries, MeshAndTerrainShapes) {
    Engine e;
    auto& world = e.Get<PhysicsWorld>();
    // A ramp from a triangle list: rises 2 m over 4 m along z.
    GameObject* ramp = e.CreateObject("Ramp");
    // The last triangle names vertices 7, 8 and 9 though only 0 to 3 exist; the ramp must still be
    // hit below. The two valid triangles are wound so that their normals point up, towards that
    // ray.
    ramp->AddComponent<MeshCollider>()->SetMesh({{-2, 0, 0}, {2, 0, 0}, {-2, 2, 4}, {2, 2, 4}},
                                                {0, 2, 1, 1, 2, 3, 7, 8, 9});
    // A procedural cylinder, scaled, as a convex hull.
    GameObject* drum = e.CreateObject("Drum");
    drum->transform().SetPosition(Vector3(10, 0, 0));
    drum->transform().SetLocalScale(Vector3(2, 1, 2));
    auto* mc = drum->AddComponent<MeshCollider>();
    mc->SetConvex(true);
    mc->SetMesh("Cylinder");
    // A 3 x 3 height field over 20 m with a 5 m hump in the middle, its corner at (20, 0, 0).
    GameObject* hill = e.CreateObject("Hill");
    hill->transform().SetPosition(Vector3(20, 0, 0));
    auto* tc = hill->AddComponent<TerrainCollider>();
    tc->SetSize(Vector3(20, 1, 20));
    // Nine heights for 3 x 3 samples, 10 m apart; the fifth is the middle one.
    tc->SetHeights(3, 3, {0, 0, 0, 0, 5, 0, 0, 0, 0});
    // A broken height field only warns.
    GameObject* broken = e.CreateObject("Broken");
    // Two heights are given where nine are needed, and the frame below must still run.
    broken->AddComponent<TerrainCollider>()->SetHeights(3, 3, {1, 2});
    e.Frame(0.02f);

    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(Vector3(0, 10, 2), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Ramp");
    // Halfway along the ramp, at z = 2, the surface is 1 m high.
    EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
    ASSERT_TRUE(world.Raycast(Vector3(13, 0, 0), Vector3(-1, 0, 0), hit));
    EXPECT_NEAR(hit.point.x, 11.f, 0.05f);  // radius 0.5 scaled by 2
    // World (30, 10) is (10, 10) from the hill's corner, exactly on the middle sample, which
    // SampleHeight below takes in local coordinates.
    ASSERT_TRUE(world.Raycast(Vector3(30, 20, 10), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Hill");
    EXPECT_NEAR(hit.point.y, 5.f, 1e-3f);
    EXPECT_NEAR(tc->SampleHeight(10, 10), 5.f, 1e-5f);
    ASSERT_TRUE(world.Raycast(Vector3(21, 20, 1), Vector3(0, -1, 0), hit));
    // Wide on purpose: 1 m in from the corner, the height is 0 or 0.5 depending on which diagonal
    // splits the cell into triangles.
    EXPECT_NEAR(hit.point.y, 0.f, 0.6f);
    // The hill ends at x = 40, so this ray passes beside it.
    EXPECT_FALSE(world.Raycast(Vector3(45, 20, 10), Vector3(0, -1, 0), hit));
}

// The static calls take no engine, so Scene must be alive while they run. Gravity is set through
// the facade and read back from the world to show that both reach the same object.
TEST(Queries, StaticFacadeAsksTheCurrentEnginesWorld) {
    Scene s;
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 0.5f, 0), Vector3(0, 0, 1), 10.f));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0.5f, 0), Vector3(0, 0, -1), 10.f));
    EXPECT_EQ(Physics::OverlapBox(Vector3(0, 0.5f, 5), Vector3(0.1f)).size(), 1u);
    Physics::SetGravity(Vector3(0, -1.62f, 0));
    EXPECT_EQ(s.world.Gravity().y, -1.62f);
}

// Sizes are full extents about the origin, so a ray from 5 m away travels 5 minus half the extent:
// the cylinder 3 m tall is hit after 5 - 1.5 = 3.5. The cone's tip is at +2, half its height, and
// the capsule's 3 m includes its caps. The plane stays at y = 0 whatever its y size. The
// lower-case "cylinder" checks that case in names does not matter.
TEST(Queries, NamedMeshShapesMatchTheirDrawnSize) {
    struct Case {
        const char* mesh;
        Vector3 size;
        bool convex;
        Vector3 from, dir;
        float hit;  // expected distance
    };
    // The box ray runs at z = 1.5, which hits only if the length of 4 is applied.
    for (const Case& c : {Case{"Box", {2, 1, 4}, true, {5, 0, 1.5f}, {-1, 0, 0}, 4},
                          Case{"cylinder", {2, 3, 2}, true, {0, 5, 0}, {0, -1, 0}, 3.5f},
                          Case{"Cylinder", {2, 3, 2}, false, {5, 0, 0}, {-1, 0, 0}, 4},
                          Case{"Cone", {2, 4, 2}, true, {0, 5, 0}, {0, -1, 0}, 3},
                          Case{"Sphere", {2, 2, 2}, true, {0, 5, 0}, {0, -1, 0}, 4},
                          Case{"Capsule", {1, 3, 1}, true, {0, 5, 0}, {0, -1, 0}, 3.5f},
                          Case{"Plane", {10, 1, 10}, false, {4, 5, 4}, {0, -1, 0}, 5}}) {
        SCOPED_TRACE(c.mesh);
        // A fresh engine for each case keeps earlier shapes, also at the origin, out of the ray's
        // way.
        Engine e;
        auto* mc = e.CreateObject("Shape")->AddComponent<MeshCollider>();
        mc->SetConvex(c.convex);
        mc->SetMesh(c.mesh, c.size);
        e.Frame(0.02f);
        RaycastHit hit;
        ASSERT_TRUE(e.Get<PhysicsWorld>().Raycast(c.from, c.dir, hit));
        EXPECT_NEAR(hit.distance, c.hit, 0.03f);
    }
}
