#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace eng;
using namespace physics_test;

TEST(Rigidbody, FallsUnderGravityAndRestsOnTheGround) {
    Engine e;
    Ground(e);
    GameObject* crate = Box(e, "Crate", Vector3(0, 5.5f, 0), Vector3(1), 10);
    auto* rb = crate->GetComponent<Rigidbody>();
    RunFor(e, 0.5f);
    // Free fall: 5.5 - g t^2 / 2 at 0.5 s, within a step's worth of semi-implicit integration.
    EXPECT_NEAR(crate->transform().Position().y, 5.5f - 0.5f * 9.81f * 0.25f, 0.12f);
    EXPECT_LT(rb->Velocity().y, -4.5f);
    RunFor(e, 3.f);
    EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(rb->Velocity()), 0.f, 0.05f);
}

TEST(Rigidbody, KinematicSwitchStopsAMovingBodyDead) {
    Engine e;
    Ground(e);
    GameObject* truck = Box(e, "Truck", Vector3(0, 1.01f, 0), Vector3(2, 2, 4), 5000);
    auto* rb = truck->GetComponent<Rigidbody>();
    RunFor(e, 0.2f);
    rb->SetVelocity(Vector3(0, 0, 15));
    RunFor(e, 0.1f);
    ASSERT_GT(rb->Velocity().z, 10.f);
    rb->SetIsKinematic(true);
    EXPECT_EQ(rb->Velocity(), Vector3(0));
    const Vector3 stopped = truck->transform().Position();
    RunFor(e, 1.f);
    EXPECT_EQ(truck->transform().Position(), stopped);
    EXPECT_EQ(rb->Velocity(), Vector3(0));
    rb->AddForce(Vector3(0, 0, 1e6f));  // ignored while kinematic
    RunFor(e, 0.2f);
    EXPECT_EQ(truck->transform().Position(), stopped);
    // Dynamic again it starts from rest, not with the speed it had.
    rb->SetIsKinematic(false);
    RunFor(e, 0.5f);
    EXPECT_NEAR(truck->transform().Position().z, stopped.z, 0.01f);
    EXPECT_LT(glm::length(rb->Velocity()), 0.1f);
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesWithMovePosition) {
    Engine e;
    Ground(e);
    GameObject* pusher = Box(e, "Pusher", Vector3(-3, 1, 0), Vector3(1, 2, 2), 100);
    auto* rb = pusher->GetComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    GameObject* crate = Box(e, "Crate", Vector3(0, 0.5f, 0), Vector3(1), 10);
    RunFor(e, 0.5f);
    // Teleport by transform: no push, the body is simply there.
    pusher->transform().SetPosition(Vector3(-2, 1, 0));
    RunFor(e, 0.1f);
    EXPECT_NEAR(crate->transform().Position().x, 0.f, 1e-3f);
    // Travel by MovePosition at 2 m/s through the crate's place: the crate is pushed along.
    for (int i = 0; i < 100; ++i) {
        rb->MovePosition(pusher->transform().Position() + Vector3(0.04f, 0, 0));
        e.Frame(0.02f);
    }
    EXPECT_NEAR(pusher->transform().Position().x, 2.f, 1e-4f);
    EXPECT_GT(crate->transform().Position().x, 2.5f);
}

TEST(Rigidbody, ForcesTorquesDragAndFrozenAxes) {
    Engine e;
    auto body = [&](const char* name, float x) {
        GameObject* g = Box(e, name, Vector3(x, 0, 0), Vector3(1), 2);
        auto* rb = g->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetSleepThreshold(0);
        return rb;
    };
    Rigidbody* pushed = body("Pushed", 0);
    Rigidbody* kicked = body("Kicked", 10);
    Rigidbody* dragged = body("Dragged", 20);
    Rigidbody* pinned = body("Pinned", 30);
    dragged->SetDrag(1.f);
    dragged->SetAngularDrag(0);
    pinned->SetConstraints(kFreezePositionX | kFreezeRotation);
    e.Frame(0.02f);
    kicked->AddForce(Vector3(0, 0, 4), ForceMode::Impulse);
    dragged->SetVelocity(Vector3(0, 0, 10));
    pinned->AddForceAtPosition(Vector3(1000, 0, 0), Vector3(30, 0.5f, 0), ForceMode::Impulse);
    for (int i = 0; i < 50; ++i) {
        pushed->AddForce(Vector3(0, 0, 4));  // 2 m/s^2 on 2 kg
        e.Frame(0.02f);
    }
    EXPECT_NEAR(pushed->Velocity().z, 2.f, 1e-3f);
    EXPECT_NEAR(kicked->Velocity().z, 2.f, 1e-4f);
    EXPECT_NEAR(dragged->Velocity().z, 10.f * std::exp(-1.f), 0.05f);
    EXPECT_EQ(pinned->Velocity().x, 0.f);
    EXPECT_NEAR(glm::length(pinned->AngularVelocity()), 0.f, 1e-6f);
    EXPECT_NEAR(pinned->transform().Position().x, 30.f, 1e-5f);
}

TEST(Rigidbody, ShapeFromChildCollidersAndCentreOfMass) {
    Engine e;
    Ground(e);
    // An L-shaped body: a heavy base on the root and a tall post on a child to one side.
    GameObject* root = Box(e, "Root", Vector3(0, 3, 0), Vector3(2, 1, 2), 100);
    GameObject* post = e.CreateObject("Post");
    post->transform().SetParent(&root->transform(), false);
    post->transform().SetLocalPosition(Vector3(0.75f, 1.5f, 0));
    post->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 2, 0.5f));
    auto* rb = root->GetComponent<Rigidbody>();
    e.Frame(0.02f);
    // Volumes 4 and 0.5: the centre sits one ninth of the way towards the post.
    const Vector3 com = rb->CenterOfMass();
    EXPECT_NEAR(com.x, 0.75f / 9.f, 1e-4f);
    EXPECT_NEAR(com.y, 1.5f / 9.f, 1e-4f);
    EXPECT_EQ(post->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    RunFor(e, 3.f);
    // It lands on its base and stays upright; the post is part of the body.
    EXPECT_NEAR(root->transform().Position().y, 0.5f, 0.03f);
    EXPECT_LT(math::Angle(root->transform().Rotation(), Quaternion(1, 0, 0, 0)), 1.f);
    RaycastHit hit;
    ASSERT_TRUE(e.Get<PhysicsWorld>().Raycast(Vector3(0.75f, 10, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, post->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, 3.f, 0.03f);
    // A manual centre of mass.
    rb->SetCenterOfMass(Vector3(0, -0.4f, 0));
    EXPECT_NEAR(rb->WorldCenterOfMass().y, root->transform().Position().y - 0.4f, 1e-4f);
}

TEST(Rigidbody, SleepsAtRestAndWakesWhenPushed) {
    Engine e;
    Ground(e);
    GameObject* crate = Box(e, "Crate", Vector3(0, 0.6f, 0), Vector3(1), 10);
    auto* rb = crate->GetComponent<Rigidbody>();
    RunFor(e, 4.f);
    EXPECT_TRUE(rb->IsSleeping());
    const Vector3 resting = crate->transform().Position();
    RunFor(e, 1.f);
    EXPECT_EQ(crate->transform().Position(), resting);
    rb->AddForce(Vector3(0, 0, 50), ForceMode::Impulse);
    EXPECT_FALSE(rb->IsSleeping());
    RunFor(e, 0.5f);
    EXPECT_GT(crate->transform().Position().z, resting.z + 0.5f);
}

TEST(Rigidbody, DeactivatedBodyLeavesTheWorldAndSceneUnloadKeepsSurvivors) {
    Engine e;
    Ground(e);
    GameObject* kept = Box(e, "Kept", Vector3(0, 5, 0), Vector3(1), 1);
    GameObject* hidden = Box(e, "Hidden", Vector3(3, 5, 0), Vector3(1), 1);
    auto& world = e.Get<PhysicsWorld>();
    e.Frame(0.02f);
    EXPECT_EQ(world.BodyCount(), 2u);
    hidden->SetActive(false);
    const float y = hidden->transform().Position().y;
    RunFor(e, 0.5f);
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(hidden->transform().Position().y, y);
    hidden->SetActive(true);
    RunFor(e, 0.2f);
    EXPECT_LT(hidden->transform().Position().y, y);
    e.DontDestroyOnLoad(kept);
    e.UnloadScene();
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_EQ(world.ColliderCount(), 1u);
    // The survivor falls on in the new, empty world: nothing is under it now.
    RunFor(e, 2.f);
    EXPECT_LT(kept->transform().Position().y, -5.f);
}

TEST(Rigidbody, InstantiatedCopyIsABodyOfItsOwn) {
    Engine e;
    Ground(e);
    GameObject* stone = Box(e, "Stone", Vector3(0, 2, 0), Vector3(0.5f), 3);
    stone->GetComponent<Rigidbody>()->SetDrag(0.5f);
    GameObject* copy = e.Instantiate(*stone, Vector3(4, 2, 0), Quaternion(1, 0, 0, 0));
    auto* rb = copy->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->Drag(), 0.5f);
    rb->SetVelocity(Vector3(0, 3, 0));  // before its first step: kept for when it enters the world
    RunFor(e, 2.f);
    EXPECT_EQ(e.Get<PhysicsWorld>().BodyCount(), 2u);
    EXPECT_NEAR(copy->transform().Position().y, 0.25f, 0.02f);
    EXPECT_NEAR(copy->transform().Position().x, 4.f, 0.01f);
}

// Far from the origin, float rounding in recomputed poses must not count as a child collider
// moving: the body is never rebuilt while its children stay put, and is rebuilt once they move.
TEST(Rigidbody, ABodyFarFromTheOriginIsNotRebuiltWhileItsChildrenStayPut) {
    Engine e;
    GameObject* floor = Box(e, "Ground", Vector3(2000, -0.5f, 2000), Vector3(400, 1, 400));
    (void)floor;
    GameObject* truck = Box(e, "Truck", Vector3(2000, 1.2f, 2000), Vector3(2, 1, 4), 5000);
    GameObject* cab = e.CreateObject("Cab");
    cab->transform().SetParent(&truck->transform(), false);
    cab->transform().SetLocalPosition(Vector3(0, 1, 1.5f));
    cab->transform().SetLocalEulerAngles(Vector3(0, 7, 0));
    cab->AddComponent<BoxCollider>()->SetSize(Vector3(2, 1, 1));
    auto* rb = truck->GetComponent<Rigidbody>();
    RunFor(e, 0.5f);
    auto& world = e.Get<PhysicsWorld>();
    const size_t settled = world.RebuildCount();
    rb->SetVelocity(Vector3(12, 0, 9));
    rb->SetAngularVelocity(Vector3(0, 0.6f, 0));
    RunFor(e, 3.f);
    ASSERT_GT(glm::length(truck->transform().Position() - Vector3(2000, 1.2f, 2000)), 10.f);
    EXPECT_EQ(world.RebuildCount(), settled);
    cab->transform().SetLocalPosition(Vector3(0, 1.2f, 1.5f));
    RunFor(e, 0.1f);
    EXPECT_EQ(world.RebuildCount(), settled + 1);
}
