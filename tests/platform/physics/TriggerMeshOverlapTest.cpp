// Trigger boxes against height fields and triangle meshes: the overlap test of their own, and
// the events it gives on a terrain and on a road surface.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/TriggerMeshOverlap.h"

using namespace eng;
using namespace physics_test;

TEST(TriggerMeshOverlap, BoxTriangleOverlapsUnlessSomeAxisSeparates) {
    struct Case {
        const char* what;
        btVector3 a, b, c;
        bool overlap;
    };
    const btVector3 half(1, 1, 1);
    const Case cases[] = {
        {"through the centre", {-2, 0, -2}, {2, 0, -2}, {0, 0, 2}, true},
        {"wholly inside", {-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, true},
        {"wholly beside", {3, -1, -1}, {4, 1, -1}, {3, 0, 1}, false},
        {"a large one whose plane cuts the box", {-20, 0.9f, -20}, {20, 0.9f, -20}, {0, 0.9f, 20}, true},
        {"a large one whose plane passes over it", {-20, 1.1f, -20}, {20, 1.1f, -20}, {0, 1.1f, 20}, false},
        {"a tilted plane past the corner", {3, 0, 0}, {0, 3, 0}, {0, 0, 3.1f}, false},
        {"a tilted plane through the corner", {2.9f, 0, 0}, {0, 2.9f, 0}, {0, 0, 2.9f}, true},
        // Neither the box's faces nor the triangle's plane separate these: only an edge axis.
        {"past an edge", {3.5f, 0, 1}, {0, 3, 0.5f}, {4, 1.5f, 1.5f}, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(TriggerMeshOverlap::BoxTriangle(half, k.a, k.b, k.c), k.overlap) << k.what;
        EXPECT_EQ(TriggerMeshOverlap::BoxTriangle(half, k.c, k.a, k.b), k.overlap) << k.what << ", turned";
    }
}

namespace {

// 40 m of ground on 10 m cells, flat but for a hill 5 m high in its middle.
std::vector<float> HillHeights() {
    std::vector<float> h(25, 0.f);
    h[12] = 5.f;
    return h;
}

GameObject* Hill(Engine& e) {
    GameObject* g = e.CreateObject("Hill");
    auto* t = g->AddComponent<TerrainCollider>();
    t->SetSize(Vector3(40, 1, 40));
    t->SetHeights(5, 5, HillHeights());
    return g;
}

// The same ground as a triangle mesh, its object off the origin.
GameObject* MeshHill(Engine& e) {
    GameObject* g = e.CreateObject("Hill");
    g->transform().SetPosition(Vector3(10, 0, 10));
    const std::vector<float> h = HillHeights();
    std::vector<Vector3> v;
    std::vector<int> t;
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x)
            v.emplace_back(float(x) * 10 - 10, h[size_t(z * 5 + x)], float(z) * 10 - 10);
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x) {
            const int a = z * 5 + x;
            t.insert(t.end(), {a, a + 5, a + 1, a + 1, a + 5, a + 6});
        }
    g->AddComponent<MeshCollider>()->SetMesh(v, t);
    return g;
}

}  // namespace

TEST(TriggerMeshOverlap, TriggerOnTheGroundEntersStaysAndLeaves) {
    for (auto* build : {&Hill, &MeshHill}) {
        Engine e;
        build(e);
        // A kinematic trigger, turned, over the hill's flank (the surface is 2.5 m high under
        // its middle, 3.2 m at most): inside the ground's bounds but clear of its surface.
        GameObject* zone = Box(e, "Zone", Vector3(15, 4.2f, 20), Vector3(2, 1, 2), 1, true);
        zone->transform().SetRotation(glm::angleAxis(0.6f, Vector3(0, 1, 0)));
        auto* rb = zone->GetComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        auto* log = zone->AddComponent<EventLog>();
        // A long one clear of the ground under its middle, its far end in the foot of the slope.
        GameObject* edge = Box(e, "Edge", Vector3(8, 1, 20), Vector3(8, 1, 2), 1, true);
        edge->GetComponent<Rigidbody>()->SetIsKinematic(true);
        auto* edgeLog = edge->AddComponent<EventLog>();
        RunFor(e, 0.1f);
        EXPECT_TRUE(log->seen.empty()) << "clear of the surface";
        EXPECT_EQ(edgeLog->Count("Enter:Hill"), 1);

        rb->MovePosition(Vector3(15, 2.7f, 20));  // its bottom 0.3 m into the slope
        RunFor(e, 0.04f);
        EXPECT_EQ(log->Last(), "Enter:Hill");
        RunFor(e, 0.04f);
        EXPECT_EQ(log->Last(), "Stay:Hill");
        EXPECT_EQ(log->Count("Enter:Hill"), 1);

        rb->MovePosition(Vector3(15, 4.2f, 20));
        RunFor(e, 0.04f);
        EXPECT_EQ(log->Count("Exit:Hill"), 1);
        EXPECT_EQ(log->Last(), "Exit:Hill");
    }
}

TEST(TriggerMeshOverlap, SolidBoxesStillRestOnTheGround) {
    // Only trigger boxes take the overlap test: a crate falls onto the flat and stays there.
    for (auto* build : {&Hill, &MeshHill}) {
        Engine e;
        build(e);
        GameObject* crate = Box(e, "Crate", Vector3(4, 3, 4), Vector3(1), 10);
        auto* log = crate->AddComponent<EventLog>();
        RunFor(e, 3.f);
        EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.05f);
        EXPECT_EQ(log->Count("Collision:Hill"), 1);
    }
}
