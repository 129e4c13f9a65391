// The terrain is drawn from its collider's samples: the drawn surface is where a ray down hits,
// chunks out of view are culled, far chunks lose detail, and neighbours of different detail
// leave no crack between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/TerrainRenderer.h"

using namespace eng;

namespace {

constexpr int kSamplesX = 129, kSamplesZ = 65;  // 4 by 2 chunks of 32 cells
constexpr float kCell = 4;                      // m
constexpr float kTop = 30;                      // m
const Vector3 kCorner(-100, 5, -60);

// Rolling hills over the west three quarters of the field, dying away into its flat east quarter.
float Shape(int i, int j) {
    const float fade = std::clamp(float(96 - i) / 16.f, 0.f, 1.f);
    return 0.5f + fade * (0.25f * std::sin(float(i) * 0.37f) * std::cos(float(j) * 0.23f) +
                          0.2f * std::sin(float(i + 2 * j) * 0.11f));
}

struct Field {
    Engine e;
    GameObject* ground = e.CreateObject("Terrain");
    TerrainRenderer* terrain = nullptr;
    Camera* camera = nullptr;

    explicit Field(Vector3 eye, Vector3 lookAt = Vector3(0, 0, 0), std::string paintData = {}) {
        ground->transform().SetPosition(kCorner);
        std::vector<float> h;
        for (int j = 0; j < kSamplesZ; ++j)
            for (int i = 0; i < kSamplesX; ++i) h.push_back(Shape(i, j));
        auto* c = ground->AddComponent<TerrainCollider>();
        c->SetSize(Vector3(kCell * (kSamplesX - 1), kTop, kCell * (kSamplesZ - 1)));
        c->SetHeights(kSamplesX, kSamplesZ, h);
        terrain = ground->AddComponent<TerrainRenderer>();
        terrain->paintData = std::move(paintData);
        GameObject* cam = e.CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition(eye);
        cam->transform().LookAt(lookAt);
        camera = cam->AddComponent<Camera>();
        camera->farClipPlane = 1000;
        e.Frame(0.02f);
    }
    int ChunkAt(float x, float z) const {
        for (int k = 0; k < terrain->ChunkCount(); ++k) {
            auto c = terrain->Chunk(k);
            if (x >= c.boundsMin.x && x <= c.boundsMax.x && z >= c.boundsMin.z && z <= c.boundsMax.z)
                return k;
        }
        return -1;
    }
};

// A chunk's shown mesh in world space, for the drawn surface's height at a world (x, z) (its top
// faces only).
struct Drawn {
    MeshData mesh;
    Matrix4 world;
    explicit Drawn(const TerrainRenderer::ChunkInfo& chunk)
        : mesh(ShapeMesh::Build(*chunk.shown)), world(chunk.shown->transform().LocalToWorld()) {
        for (auto& v : mesh.vertices) v.position = Vector3(world * Vector4(v.position, 1));
    }
    std::optional<float> Height(float x, float z) const {
        for (size_t i = 0; i + 2 < mesh.vertices.size(); i += 3) {
            const Vector3 &a = mesh.vertices[i].position, &b = mesh.vertices[i + 1].position,
                          &c = mesh.vertices[i + 2].position;
            const float det = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
            if (std::abs(det) < 1e-6f) continue;  // a curtain seen from above
            const float u = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / det;
            const float v = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / det;
            const float w = 1 - u - v;
            if (u >= -1e-5f && v >= -1e-5f && w >= -1e-5f) return u * a.y + v * b.y + w * c.y;
        }
        return std::nullopt;
    }
};

TEST(TerrainRenderer, TheDrawnSurfaceIsWhereARayDownHits) {
    Field f(Vector3(-70, 60, -30), Vector3(-60, 0, -20));
    const int k = f.ChunkAt(-70, -30);
    ASSERT_GE(k, 0);
    const auto chunk = f.terrain->Chunk(k);
    ASSERT_EQ(chunk.level, 0) << "the chunk under the camera shows every sample";
    auto& world = f.e.Get<PhysicsWorld>();
    const Drawn drawnChunk(chunk);
    // Inside cells, on their diagonals and on samples: the collider splits each cell the way
    // the drawn field does.
    int checked = 0;
    for (float x = chunk.boundsMin.x + 0.3f; x < chunk.boundsMax.x; x += 3.7f)
        for (float z = chunk.boundsMin.z + 0.6f; z < chunk.boundsMax.z; z += 2.9f) {
            RaycastHit hit;
            ASSERT_TRUE(world.Raycast(Vector3(x, 100, z), Vector3(0, -1, 0), hit)) << x << ", " << z;
            auto drawn = drawnChunk.Height(x, z);
            ASSERT_TRUE(drawn) << x << ", " << z;
            ASSERT_NEAR(*drawn, hit.point.y, 2e-3f) << x << ", " << z;
            ++checked;
        }
    EXPECT_GT(checked, 100);
}

TEST(TerrainRenderer, FarChunksLoseDetailFlatOnesAreTwoTrianglesAndNoCrackOpensBetweenNeighbours) {
    // Low over the field's west end, looking east along it.
    Field f(Vector3(-98, 25, 0), Vector3(400, 0, 0));
    f.terrain->errorPerMetre = 0.01f;  // 2.5 m at 250 m: this field's waves are steep
    f.e.Frame(0.02f);
    const int nearK = f.ChunkAt(-98, 0), farK = f.ChunkAt(200, 0), flatK = f.ChunkAt(350, 0);
    ASSERT_GE(nearK, 0);
    ASSERT_GE(farK, 0);
    ASSERT_GE(flatK, 0);
    EXPECT_EQ(f.terrain->Chunk(nearK).level, 0);
    EXPECT_GT(f.terrain->Chunk(farK).level, 0) << "a hilly chunk 250 m away";
    const auto flat = f.terrain->Chunk(flatK);
    EXPECT_EQ(flat.level, flat.levels - 1);
    MeshData flatMesh = ShapeMesh::Build(*flat.shown);
    EXPECT_EQ(flatMesh.TriangleCount(), 2u + 8u) << "two on top, a curtain of two on each side";

    // Along every border between chunks, what each side draws (its edge and the curtain under
    // it) overlaps what the other draws: no gap shows the sky.
    int borders = 0;
    for (int a = 0; a < f.terrain->ChunkCount(); ++a)
        for (int b = 0; b < f.terrain->ChunkCount(); ++b) {
            auto ca = f.terrain->Chunk(a), cb = f.terrain->Chunk(b);
            if (std::abs(ca.boundsMax.x - cb.boundsMin.x) > 1e-3f ||
                std::abs(ca.boundsMin.z - cb.boundsMin.z) > 1e-3f)
                continue;  // b is not a's east neighbour
            ++borders;
            const Drawn da(ca), db(cb);
            const float x = ca.boundsMax.x;
            float lowestEdge = 1e9f;
            for (float z = ca.boundsMin.z + 0.25f; z < ca.boundsMax.z; z += 0.5f) {
                auto ha = da.Height(x - 1e-3f, z), hb = db.Height(x + 1e-3f, z);
                ASSERT_TRUE(ha && hb);
                lowestEdge = std::min(lowestEdge, *ha);
                const float lowA = *ha - ca.shown->skirt, lowB = *hb - cb.shown->skirt;
                ASSERT_TRUE(lowA <= *hb + 1e-2f && lowB <= *ha + 1e-2f)
                    << "chunks " << a << " (level " << ca.level << ") and " << b << " (level " << cb.level
                    << ") at z " << z << ": " << *ha << " vs " << *hb;
            }
            // The curtain is really there: the mesh reaches below its lowest edge by the skirt.
            float lowest = 1e9f;
            for (auto& v : da.mesh.vertices) lowest = std::min(lowest, v.position.y);
            EXPECT_LT(lowest, lowestEdge - ca.shown->skirt + 1e-2f);
        }
    EXPECT_EQ(borders, 6);

    // Coming nearer brings the detail back.
    f.camera->transform().SetPosition(Vector3(200, 40, 0));
    f.e.Frame(0.02f);
    EXPECT_EQ(f.terrain->Chunk(farK).level, 0);
}

TEST(TerrainRenderer, NeighbouringChunksShadeAsOneSurfaceAlongTheirBorder) {
    Field f(Vector3(0, 60, 0), Vector3(0, 0, 1));
    f.terrain->errorPerMetre = 0;  // every chunk with all its samples
    f.e.Frame(0.02f);
    const auto west = f.terrain->Chunk(f.ChunkAt(-50, 0)), east = f.terrain->Chunk(f.ChunkAt(50, 0));
    ASSERT_EQ(west.level, 0);
    ASSERT_EQ(east.level, 0);
    const Drawn a(west), b(east);
    const float x = west.boundsMax.x;
    int shared = 0;
    for (const MeshVertex& va : a.mesh.vertices) {
        if (std::abs(va.position.x - x) > 1e-3f || va.normal.y < 0.2f) continue;
        for (const MeshVertex& vb : b.mesh.vertices)
            if (glm::length(vb.position - va.position) < 1e-3f && vb.normal.y > 0.2f) {
                ASSERT_GT(glm::dot(va.normal, vb.normal), 0.99999f) << "at z " << va.position.z;
                ++shared;
            }
    }
    EXPECT_GT(shared, 32);
}

TEST(TerrainRenderer, ChunksBehindTheCameraOrBeyondItsFarPlaneAreCulled) {
    // Over the field's second chunk looking east, seeing 60 m.
    Field f(Vector3(150, 40, -40), Vector3(200, 35, -40));
    f.camera->farClipPlane = 60;
    MeshCache meshes;
    RenderQueue queue;
    queue.Gather(f.e, meshes);
    ViewDrawList view;
    queue.BuildView(*f.camera, 1.5f, view);
    auto drawn = [&](int k) {
        const MeshRenderer* r = f.terrain->Chunk(k).shown;
        for (const DrawCall& d : view.opaque)
            if (d.item->renderer == r) return true;
        return false;
    };
    EXPECT_TRUE(drawn(f.ChunkAt(200, -40))) << "ahead";
    EXPECT_FALSE(drawn(f.ChunkAt(-50, -40))) << "behind";
    EXPECT_FALSE(drawn(f.ChunkAt(350, -40))) << "beyond the far plane";
    EXPECT_GT(view.culled, 0u);
}

TEST(TerrainRenderer, ABrokenHeightBlockIsReportedAndNothingIsDrawnOrHit) {
    struct Case {
        const char* name;
        const char* data;
        const char* says;
    } cases[] = {
        {"not base64", "@@@@", "not base64"},
        {"too few samples", "AAAAAA==", "holds 2 samples, not 3 x 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        std::string why;
        EXPECT_FALSE(TerrainCollider::DecodeHeights(c.data, 3, 3, &why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    // Two by two samples: 0, 65535, 32768, 0 as little-endian 16-bit values.
    auto h = TerrainCollider::DecodeHeights("AAD//wCAAAA=", 2, 2);
    ASSERT_TRUE(h);
    EXPECT_EQ(*h, (std::vector<float>{0.f, 1.f, 32768.f / 65535.f, 0.f}));

    // A terrain whose collider has no usable samples: a warning for each, no crash, no shape.
    Engine e;
    LogCapture log;
    GameObject* g = e.CreateObject("Broken");
    g->AddComponent<TerrainCollider>();
    auto* r = g->AddComponent<TerrainRenderer>();
    e.Frame(0.02f);
    EXPECT_TRUE(log.Contains("TerrainRenderer on 'Broken': needs height samples"));
    EXPECT_EQ(r->ChunkCount(), 0);
    RaycastHit hit;
    EXPECT_FALSE(e.Get<PhysicsWorld>().Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), hit));
}

}  // namespace

namespace {

std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        if (n > 1) v |= std::uint32_t(bytes[i + 1]) << 8;
        if (n > 2) v |= std::uint32_t(bytes[i + 2]);
        for (size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// Mud (the second paint) over samples 100..111 by 24..35: the flat east quarter of the field,
// one chunk; sand (the first) half laid over the sample at 0, 0. Written as the generator
// writes it: runs of (count - 1, first, second).
std::string MudPatch() {
    std::vector<std::uint8_t> runs;
    auto paintAt = [](int i, int j) -> std::pair<std::uint8_t, std::uint8_t> {
        if (i == 0 && j == 0) return {128, 0};
        return {0, std::uint8_t(i >= 100 && i < 112 && j >= 24 && j < 36 ? 255 : 0)};
    };
    std::pair<std::uint8_t, std::uint8_t> last{1, 1};
    for (int j = 0; j < kSamplesZ; ++j)
        for (int i = 0; i < kSamplesX; ++i) {
            const auto p = paintAt(i, j);
            if (p == last && runs[runs.size() - 3] < 255) {
                ++runs[runs.size() - 3];
                continue;
            }
            runs.insert(runs.end(), {0, p.first, p.second});
            last = p;
        }
    return Base64(runs);
}

}  // namespace

// The paint goes to the vertices of the chunks that carry it, weight for weight at each
// sample, and a painted chunk keeps its detail as far as a hilly one would, where a plain flat
// one is two triangles.
TEST(TerrainRenderer, PaintReachesTheVerticesAndKeepsAPaintedChunksDetail) {
    // Low over the field's west end, looking east: the painted flat chunk 300 m off.
    Field plain(Vector3(-98, 25, 0), Vector3(400, 0, 0));
    Field painted(Vector3(-98, 25, 0), Vector3(400, 0, 0), MudPatch());
    const Vector3 mud = kCorner + Vector3(105 * kCell, 0, 30 * kCell);
    const auto flat = plain.terrain->Chunk(plain.ChunkAt(mud.x, mud.z));
    const auto chunk = painted.terrain->Chunk(painted.ChunkAt(mud.x, mud.z));
    EXPECT_EQ(flat.level, flat.levels - 1);
    EXPECT_TRUE(flat.shown->paint.empty());
    ASSERT_LT(chunk.level, chunk.levels - 1) << "the mud's outline would blur away";

    const Drawn drawn(chunk);
    ASSERT_EQ(drawn.mesh.paint.size(), drawn.mesh.vertices.size());
    int inMud = 0, outside = 0;
    for (size_t k = 0; k < drawn.mesh.vertices.size(); ++k) {
        const Vector3 p = drawn.mesh.vertices[k].position - kCorner;
        const int i = int(std::lround(p.x / kCell)), j = int(std::lround(p.z / kCell));
        const bool muddy = i >= 100 && i < 112 && j >= 24 && j < 36;
        ASSERT_EQ(drawn.mesh.paint[k], muddy ? Vector2(0, 1) : Vector2(0, 0)) << "sample " << i << ", " << j;
        (muddy ? inMud : outside)++;
    }
    EXPECT_GT(inMud, 0);
    EXPECT_GT(outside, 0);
    const auto corner = painted.terrain->Chunk(painted.ChunkAt(kCorner.x + 1, kCorner.z + 1));
    EXPECT_NEAR(ShapeMesh::Build(*corner.shown).paint.at(0).x, 128.f / 255.f, 1e-6f)
        << "weights between 0 and 1";
}

// A paint block that is not runs covering the samples is reported; the ground is drawn plain.
TEST(TerrainRenderer, ABrokenPaintBlockIsReportedAndTheGroundDrawnPlain) {
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"not base64", "@@@@"},
        {"a run cut short", Base64({0, 1})},
        {"too few samples", Base64({255, 0, 9})},
        {"too many", Base64(std::vector<std::uint8_t>(3 * 40, 255))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Field f(Vector3(-98, 25, 0), Vector3(400, 0, 0), c.data);
        EXPECT_TRUE(
            log.Contains("TerrainRenderer on 'Terrain': paintData is not runs of paint covering its 129 x 65 "
                         "samples; the ground is drawn unpainted"));
        ASSERT_GT(f.terrain->ChunkCount(), 0);
        for (int k = 0; k < f.terrain->ChunkCount(); ++k)
            EXPECT_TRUE(f.terrain->Chunk(k).shown->paint.empty());
    }
}
