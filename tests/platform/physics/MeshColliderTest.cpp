// A MeshCollider on the triangles its MeshRenderer draws: a road strip, solid as it is seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/packages/vehicle/DrivingFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShapeMesh.h"

using namespace eng;
using namespace physics_test;

namespace {

// A centre line: `straight` metres north from the origin, then a bend of this radius turning
// `turn` degrees (positive right), sampled every 3 m as the generator samples roads.
std::vector<Vector3> CentreLine(float straight, float radius, float turn, float y = 0) {
    std::vector<Vector3> out;
    for (float z = 0; z < straight; z += 3.f) out.emplace_back(0, y, z);
    const float side = turn >= 0 ? 1.f : -1.f;
    const Vector3 centre(side * radius, y, straight);
    const float arc = std::fabs(turn) * math::kDeg2Rad * radius;
    for (float s = 0; s <= arc + 1e-3f; s += 3.f) {
        const float a = s / radius;
        out.push_back(centre + Vector3(-side * radius * std::cos(a), 0, radius * std::sin(a)));
    }
    return out;
}

MeshRenderer* Strip(Engine& e, std::vector<Vector3> path, float bank) {
    GameObject* g = e.CreateObject("Road");
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = MeshShape::RoadStrip;
    r->size = Vector3(9, 0.3f, 1);
    // Level where it runs straight, banked through the bend, easing in over 18 m as the
    // generator's banks do.
    int inBend = 0;
    for (const Vector3& p : path)
        r->bank.push_back(p.x != 0 ? bank * float(std::min(++inBend, 6)) / 6.f : 0.f);
    r->path = std::move(path);
    g->AddComponent<MeshCollider>()->SetSharedMesh(true);
    return r;
}

// Metres from p to the centre line, across.
float DistanceToLine(const std::vector<Vector3>& path, Vector3 p) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Vector3 a(path[i].x, 0, path[i].z), d = Vector3(path[i + 1].x, 0, path[i + 1].z) - a;
        const float t = std::clamp(glm::dot(Vector3(p.x, 0, p.z) - a, d) / glm::dot(d, d), 0.f, 1.f);
        best = std::min(best, glm::length(Vector3(p.x, 0, p.z) - (a + d * t)));
    }
    return best;
}

float HitHeight(Vector3 at) {
    RaycastHit hit;
    return Physics::Raycast(at + Vector3(0, 10, 0), Vector3(0, -1, 0), hit, 20.f) ? hit.point.y : -100.f;
}

}  // namespace

TEST(MeshColliderSharedMesh, IsTheDrawnRoadSurfaceWithoutItsPaintAndKerbs) {
    Engine e;
    MeshRenderer* road = Strip(e, CentreLine(30, 40, 60), 3.f);
    e.Frame(0.02f);

    std::vector<Vector3> drawn;
    const MeshData mesh = ShapeMesh::Build(*road);
    ASSERT_EQ(mesh.subMeshes.size(), 2u);
    for (const SubMesh& part : mesh.subMeshes)
        for (std::uint32_t i = part.first; i < part.first + part.SolidCount(); ++i)
            drawn.push_back(mesh.vertices[i].position);
    EXPECT_LT(drawn.size(), mesh.vertices.size());  // the centre line and kerbs are drawn only
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    ASSERT_TRUE(road->gameObject().GetComponent<MeshCollider>()->Geometry(vertices, triangles));
    EXPECT_EQ(vertices, drawn);
    EXPECT_EQ(triangles.size(), drawn.size());

    // On the straight the surface is level, 4 cm over its centre line; in the right-hand bend,
    // banked 3 degrees, its right (inner) edge lies lower than its left by 8 m x sin 3.
    EXPECT_NEAR(HitHeight({-4, 0, 12}), 0.04f, 1e-3f);
    EXPECT_NEAR(HitHeight({4, 0, 12}), 0.04f, 1e-3f);
    const Vector3 mid = road->path[road->path.size() - 8];
    const Vector3 right = glm::normalize(Vector3(40, 0, 30) - mid);  // towards the bend's centre
    const float drop = HitHeight(mid - right * 4.f) - HitHeight(mid + right * 4.f);
    EXPECT_NEAR(drop, 8.f * std::sin(3.f * math::kDeg2Rad), 0.01f);
    // A kerb is not solid: the ray passes it (and finds nothing under it here).
    EXPECT_LT(HitHeight({4.7f, 0, 12}), -1.f);
}

TEST(MeshColliderSharedMesh, WithoutARendererCollidesWithNothing) {
    Engine e;
    GameObject* g = e.CreateObject("Lonely");
    g->AddComponent<MeshCollider>()->SetSharedMesh(true);
    e.Frame(0.02f);
    std::vector<Vector3> v;
    std::vector<int> t;
    EXPECT_FALSE(g->GetComponent<MeshCollider>()->Geometry(v, t));
    EXPECT_LT(HitHeight({0, 0, 0}), -1.f);
}

// A truck driven along a strip, over every quad's joint, straight and through banked bends
// either way: its body neither bounces nor rocks.
struct StripDrive {
    const char* name;
    float turn;  // degrees, + right
    float bank;
    bool pieces = false;  // the straight drawn as two strips sharing the point where they meet
};

class RoadStripDriving : public ::testing::TestWithParam<StripDrive> {};

TEST_P(RoadStripDriving, RollsWithoutBumps) {
    ScopedPrefs prefs;
    Engine e;
    MeshRenderer* road = Strip(e, CentreLine(120, 60, GetParam().turn), GetParam().bank);
    std::vector<Vector3> route = road->path;
    std::vector<float> bank = road->bank;
    if (GetParam().pieces) {
        // The generator cuts long roads on their straights; the wheels must not feel the cut.
        std::vector<Vector3> front(road->path.begin(), road->path.begin() + 21);
        std::vector<Vector3> rest(road->path.begin() + 20, road->path.end());
        Strip(e, rest, 0);
        road->path.swap(front);
        road->bank.resize(road->path.size());
    }
    Truck truck = MakeTruck(e, Vector3(0, Truck::RestHeight() + 0.04f, 6));
    VehicleController* vc = AddController(truck);
    RunFor(e, 1);
    const std::vector<Vector3>& path = route;
    float worstRise = 0, worstOff = 0;
    for (int step = 0; step < 900; ++step) {
        const Transform& t = truck.root->transform();
        const Vector3 at = t.Position();
        // Aim 10 m down the road from the nearest point, as a driver does.
        size_t near = 0;
        for (size_t i = 1; i < path.size(); ++i)
            if (glm::length(path[i] - at) < glm::length(path[near] - at)) near = i;
        if (near + 5 >= path.size()) break;
        const Vector3 aim = t.InverseTransformPoint(path[near + 4]);
        DriverInput in;
        in.throttle = vc->SpeedKmh() < 40 ? 1.f : 0.f;
        in.steer = std::clamp(std::atan2(aim.x, aim.z) * 4.f, -1.f, 1.f);
        vc->DriveBy(in);
        e.Frame(0.02f);
        // Up to speed, and where the road keeps its bank (easing into it rolls the body).
        if (vc->SpeedKmh() > 30 && near >= 4 && bank[near - 4] == bank[near + 4]) {
            worstRise = std::max(worstRise, std::fabs(truck.body->Velocity().y));
            worstOff = std::max(worstOff, DistanceToLine(path, at));
        }
    }
    EXPECT_GT(vc->SpeedKmh(), 30.f);
    EXPECT_LT(worstOff, 1.f);  // in its lane all along
    // Under 1.5 cm/s up or down: a single 1 cm step in the road shakes it by 2.5.
    EXPECT_LT(worstRise, 0.015f) << "m/s up or down";
}

INSTANTIATE_TEST_SUITE_P(StraightAndBends, RoadStripDriving,
                         ::testing::Values(StripDrive{"Straight", 0, 0},
                                           StripDrive{"StraightInPieces", 0, 0, true},
                                           StripDrive{"RightBend", 90, 3}, StripDrive{"LeftBend", -90, -3}),
                         [](const auto& info) { return std::string(info.param.name); });
