#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace eng;
using namespace physics_test;

namespace {

// A zone on the ground and a body that can be placed in it and taken out again.
struct Zone {
    Engine e;
    GameObject* zone = Box(e, "Zone", Vector3(0, 1, 0), Vector3(4, 2, 4), 0, true);
    EventLog* zoneLog = zone->AddComponent<EventLog>();

    GameObject* Visitor(const std::string& name, Vector3 at, bool kinematic) {
        GameObject* g = Box(e, name, at, Vector3(1), 50);
        auto* rb = g->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetIsKinematic(kinematic);
        return g;
    }
};

}  // namespace

TEST(TriggerEvents, EnterStayExitInOrderOnBothSides) {
    Zone z;
    GameObject* v = z.Visitor("Visitor", Vector3(-10, 1, 0), false);
    auto* log = v->AddComponent<EventLog>();
    v->GetComponent<Rigidbody>()->SetVelocity(Vector3(10, 0, 0));
    RunFor(z.e, 2.f);
    // The zone spans x in [-2.5, 2.5] for the box's centre: about 0.5 s inside at 10 m/s.
    ASSERT_GE(z.zoneLog->seen.size(), 3u);
    EXPECT_EQ(z.zoneLog->seen.front(), "Enter:Visitor");
    EXPECT_EQ(z.zoneLog->seen.back(), "Exit:Visitor");
    EXPECT_EQ(z.zoneLog->Count("Enter:Visitor"), 1);
    EXPECT_EQ(z.zoneLog->Count("Exit:Visitor"), 1);
    EXPECT_NEAR(z.zoneLog->Count("Stay:Visitor"), 25, 2);
    for (size_t i = 1; i + 1 < z.zoneLog->seen.size(); ++i) EXPECT_EQ(z.zoneLog->seen[i], "Stay:Visitor");
    EXPECT_EQ(log->Count("Enter:Zone"), 1);
    EXPECT_EQ(log->Count("Exit:Zone"), 1);
}

TEST(TriggerEvents, EnterComesOnTheFirstStepOfOverlapStayFromTheNext) {
    Zone z;
    GameObject* v = z.Visitor("Visitor", Vector3(-10, 1, 0), true);
    z.e.Frame(0.02f);
    v->transform().SetPosition(Vector3(0, 1, 0));
    z.e.Frame(0.02f);
    EXPECT_EQ(z.zoneLog->seen, (std::vector<std::string>{"Enter:Visitor"}));
    z.e.Frame(0.02f);
    EXPECT_EQ(z.zoneLog->Last(), "Stay:Visitor");
    v->transform().SetPosition(Vector3(10, 1, 0));
    z.e.Frame(0.02f);
    EXPECT_EQ(z.zoneLog->Last(), "Exit:Visitor");
    z.e.Frame(0.02f);
    EXPECT_EQ(z.zoneLog->seen.size(), 3u);
}

TEST(TriggerEvents, EachColliderOfOneVehicleEntersAndLeavesOnItsOwn) {
    Zone z;
    // A vehicle body with two colliders on child objects, front and back, tagged as the game does.
    GameObject* bus = z.e.CreateObject("BusRoot");
    bus->transform().SetPosition(Vector3(-12, 1, 0));
    auto* rb = bus->AddComponent<Rigidbody>();
    rb->SetMass(2000);
    rb->SetUseGravity(false);
    auto* busLog = bus->AddComponent<EventLog>();
    for (auto [name, tag, x] : {std::tuple{"Front", "Bus", 1.5f}, std::tuple{"Back", "Car", -1.5f}}) {
        GameObject* part = z.e.CreateObject(name);
        part->SetTag(tag);
        part->transform().SetParent(&bus->transform(), false);
        part->transform().SetLocalPosition(Vector3(x, 0, 0));
        part->AddComponent<BoxCollider>()->SetSize(Vector3(2.f, 1, 1));
    }
    rb->SetVelocity(Vector3(8, 0, 0));
    // The front collider reaches the zone after 0.94 s, the back one after 1.31 s.
    RunFor(z.e, 1.1f);
    EXPECT_EQ(z.zoneLog->Count("Enter:Front"), 1);
    EXPECT_EQ(z.zoneLog->Count("Enter:Back"), 0);
    RunFor(z.e, 3.f);
    for (const char* part : {"Front", "Back"}) {
        EXPECT_EQ(z.zoneLog->Count(std::string("Enter:") + part), 1) << part;
        EXPECT_EQ(z.zoneLog->Count(std::string("Exit:") + part), 1) << part;
    }
    // The front leaves first.
    auto at = [&](const std::string& s) {
        return std::find(z.zoneLog->seen.begin(), z.zoneLog->seen.end(), s) - z.zoneLog->seen.begin();
    };
    EXPECT_LT(at("Exit:Front"), at("Exit:Back"));
    // The body's object hears both of its colliders' messages.
    EXPECT_EQ(busLog->Count("Enter:Zone"), 2);
    EXPECT_EQ(busLog->Count("Exit:Zone"), 2);
}

TEST(TriggerEvents, DeactivatedOrDestroyedSideLeavesWithoutExit) {
    Zone z;
    GameObject* v = z.Visitor("Visitor", Vector3(0, 1, 0), true);
    GameObject* w = z.Visitor("Other", Vector3(0.5f, 1, 0), true);
    RunFor(z.e, 0.1f);
    ASSERT_EQ(z.zoneLog->Count("Enter:Visitor"), 1);
    v->SetActive(false);
    z.e.Destroy(w);
    RunFor(z.e, 0.2f);
    EXPECT_EQ(z.zoneLog->Count("Exit:Visitor"), 0);
    EXPECT_EQ(z.zoneLog->Count("Exit:Other"), 0);
    EXPECT_NE(z.zoneLog->Last(), "Stay:Visitor");
    // Back in the world, it enters afresh.
    v->SetActive(true);
    RunFor(z.e, 0.1f);
    EXPECT_EQ(z.zoneLog->Count("Enter:Visitor"), 2);
    // A deactivated zone says nothing and hears nothing either.
    z.zone->SetActive(false);
    z.zoneLog->seen.clear();
    RunFor(z.e, 0.1f);
    EXPECT_TRUE(z.zoneLog->seen.empty());
}

TEST(TriggerEvents, NeedATriggerAndABodyOnOneSide) {
    Engine e;
    auto* zoneLog = Box(e, "Zone", Vector3(0), Vector3(4), 0, true)->AddComponent<EventLog>();
    // A static solid box inside a static trigger: no body, no message.
    auto* wallLog = Box(e, "Wall", Vector3(0), Vector3(1))->AddComponent<EventLog>();
    // Two solid kinematic bodies overlapping: no trigger, no dynamic body, no message.
    GameObject* k1 = Box(e, "K1", Vector3(20, 0, 0), Vector3(1), 1);
    GameObject* k2 = Box(e, "K2", Vector3(20.5f, 0, 0), Vector3(1), 1);
    k1->GetComponent<Rigidbody>()->SetIsKinematic(true);
    k2->GetComponent<Rigidbody>()->SetIsKinematic(true);
    auto* kLog = k1->AddComponent<EventLog>();
    // A kinematic body entering the trigger counts.
    GameObject* k3 = Box(e, "K3", Vector3(10, 0, 0), Vector3(1), 1);
    k3->GetComponent<Rigidbody>()->SetIsKinematic(true);
    RunFor(e, 0.1f);
    EXPECT_TRUE(zoneLog->seen.empty());
    EXPECT_TRUE(wallLog->seen.empty());
    EXPECT_TRUE(kLog->seen.empty());
    k3->GetComponent<Rigidbody>()->MovePosition(Vector3(1, 0, 0));
    RunFor(e, 0.04f);
    EXPECT_EQ(zoneLog->Count("Enter:K3"), 1);
    EXPECT_EQ(k3->transform().Position(), Vector3(1, 0, 0));
}

TEST(TriggerEvents, CollisionEnterOnceWithContactsAndImpactVelocity) {
    Engine e;
    auto* groundLog = Ground(e)->AddComponent<EventLog>();
    GameObject* crate = Box(e, "Crate", Vector3(0, 3.5f, 0), Vector3(1), 5);
    auto* log = crate->AddComponent<EventLog>();
    RunFor(e, 3.f);
    EXPECT_EQ(log->Count("Collision:Ground"), 1);
    EXPECT_EQ(groundLog->Count("Collision:Crate"), 1);
    EXPECT_TRUE(
        std::none_of(log->seen.begin(), log->seen.end(), [](auto& s) { return s.rfind("Enter", 0) == 0; }));
    const Collision& c = log->lastCollision;
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].normal.y, 1.f, 1e-3f);  // from the ground towards the crate
    EXPECT_NEAR(c.contacts[0].point.y, 0.f, 0.05f);
    // Dropped from 3 m: about sqrt(2 g 3) = 7.7 m/s downwards when it struck.
    EXPECT_NEAR(c.relativeVelocity.y, -7.7f, 0.3f);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_NEAR(groundLog->lastCollision.relativeVelocity.y, 7.7f, 0.3f);
    EXPECT_NEAR(groundLog->lastCollision.contacts[0].normal.y, -1.f, 1e-3f);
}

TEST(TriggerEvents, LayerMatrixKeepsLayersApart) {
    Engine e;
    auto& world = e.Get<PhysicsWorld>();
    world.IgnoreLayerCollision(8, 9);
    GameObject* ground = Ground(e);
    ground->SetLayer(9);
    GameObject* ghost = Box(e, "Ghost", Vector3(0, 2, 0), Vector3(1), 1);
    ghost->SetLayer(8);
    GameObject* crate = Box(e, "Crate", Vector3(5, 2, 0), Vector3(1), 1);
    RunFor(e, 1.5f);
    EXPECT_LT(ghost->transform().Position().y, -2.f);  // fell through
    EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.02f);
    EXPECT_TRUE(world.GetIgnoreLayerCollision(9, 8));
}
