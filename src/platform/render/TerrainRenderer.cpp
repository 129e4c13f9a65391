/*
 * Turns the object's height samples into a grid of chunks and picks a level of detail for each one
 * from the eye's distance. Start runs Build once, which decodes the paint, measures how far each
 * level strays from the samples and settles one curtain depth; LateUpdate then compares those
 * stored errors with the distance. A level's mesh is made the first time it is shown and kept
 * afterwards, so a later change of level only switches renderers on and off. The chunk objects
 * hang under one holder, which follows the component's enabled state.
 */
#include "platform/render/TerrainRenderer.h"
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Base64.h"
#include "platform/core/Engine.h"
#include "platform/core/HeightSamples.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace eng {

namespace {
// A paint's blur counts as this many metres of height error per whole weight: painted ground
// keeps its detail as far as a bump of two metres would.
constexpr float kPaintMetres = 2.f;
}  // namespace

void TerrainRenderer::Describe(Schema<TerrainRenderer>& s) {
    s.Field("materials", &TerrainRenderer::materials)
        .Field("chunkCells", &TerrainRenderer::chunkCells)
        .Field("errorPerMetre", &TerrainRenderer::errorPerMetre)
        .Field("paintData", &TerrainRenderer::paintData)
        .Field("castShadows", &TerrainRenderer::castShadows)
        .Field("receiveShadows", &TerrainRenderer::receiveShadows);
}
SR_REGISTER_COMPONENT(TerrainRenderer)

float TerrainRenderer::Sample(int x, int z) const {
    const int sx = field_->SamplesX(), sz = field_->SamplesZ();
    // Clamping repeats the edge sample outside the field, which both the border ring and a last
    // chunk that overruns the field rely on.
    x = std::clamp(x, 0, sx - 1);
    z = std::clamp(z, 0, sz - 1);
    return std::clamp(field_->Heights()[size_t(z) * size_t(sx) + size_t(x)], 0.f, 1.f);
}

// Callers check that paint_ is not empty first, as an empty one has no sample to clamp to.
Vector2 TerrainRenderer::Paint(int x, int z) const {
    const int sx = field_->SamplesX(), sz = field_->SamplesZ();
    x = std::clamp(x, 0, sx - 1);
    z = std::clamp(z, 0, sz - 1);
    return paint_[size_t(z) * size_t(sx) + size_t(x)];
}

bool TerrainRenderer::DecodePaint() {
    paint_.clear();
    // No paint counts as success: an empty paint_ means unpainted to the rest of the class.
    if (paintData.empty()) return true;
    const size_t count = size_t(field_->SamplesX()) * size_t(field_->SamplesZ());
    const auto bytes = DecodeBase64(paintData);
    if (bytes && bytes->size() % 3 == 0) {
        paint_.reserve(count);
        // A run's first byte is its length less one, so 0 stands for 1 sample and 255 for 256. The
        // loop stops once the total passes count, so overlong data cannot grow the vector by more
        // than one run beyond it.
        for (size_t k = 0; k < bytes->size() && paint_.size() <= count; k += 3)
            paint_.insert(paint_.end(), size_t((*bytes)[k]) + 1,
                          Vector2(float((*bytes)[k + 1]), float((*bytes)[k + 2])) / 255.f);
        if (paint_.size() == count) return true;
    }
    // A partial result is dropped, because paint_ must hold either one entry per sample or none.
    paint_.clear();
    return false;
}

void TerrainRenderer::Build() {
    const HeightSamples* f = gameObject().GetComponent<HeightSamples>();
    // On failure field_ stays null, which turns UpdateDetail into a no-op.
    if (!f || f->SamplesX() < 2 || f->SamplesZ() < 2 ||
        f->Heights().size() != size_t(f->SamplesX()) * size_t(f->SamplesZ())) {
        Log::Warning("TerrainRenderer on '" + gameObject().Name() +
                     "': needs height samples (a TerrainCollider's) on its object; nothing is drawn");
        return;
    }
    field_ = f;
    if (!DecodePaint())
        Log::Warning("TerrainRenderer on '" + gameObject().Name() +
                     "': paintData is not runs of paint covering its " + std::to_string(f->SamplesX()) +
                     " x " + std::to_string(f->SamplesZ()) + " samples; the ground is drawn unpainted");
    // Rounds chunkCells down to a power of two, 48 becoming 32, so that each level's step divides
    // the chunk evenly.
    cells_ = 2;
    while (cells_ * 2 <= std::clamp(chunkCells, 2, 256)) cells_ *= 2;
    const int nx = f->SamplesX() - 1, nz = f->SamplesZ() - 1;
    if (nx % cells_ != 0 || nz % cells_ != 0)
        Log::Warning("TerrainRenderer on '" + gameObject().Name() + "': " + std::to_string(nx) + " x " +
                     std::to_string(nz) + " cells are not whole chunks of " + std::to_string(cells_) +
                     "; the last chunks run on flat past the field");
    const Vector3 size = f->Size();
    const float dx = size.x / float(nx), dz = size.z / float(nz);
    // One level per halving down to a single cell: 32 cells give 6 levels, with steps 1, 2, 4, 8,
    // 16 and 32.
    int levels = 1;
    while ((1 << (levels - 1)) < cells_) ++levels;

    holder_ = gameObject().GetEngine().CreateObject("Chunks");
    holder_->transform().SetParent(&transform(), false);
    holder_->SetLayer(gameObject().Layer());
    // Rounded up so that a remainder gets its own chunk: 100 cells in chunks of 32 make 4, the
    // last reaching to 128.
    const int countX = (nx + cells_ - 1) / cells_, countZ = (nz + cells_ - 1) / cells_;
    chunks_.assign(size_t(countX) * size_t(countZ), {});
    for (int cz = 0; cz < countZ; ++cz)
        for (int cx = 0; cx < countX; ++cx) {
            ChunkState& c = chunks_[size_t(cz) * size_t(countX) + size_t(cx)];
            c.x0 = cx * cells_;
            c.z0 = cz * cells_;
            float lo = 1e30f, hi = -1e30f;
            for (int j = 0; j <= cells_; ++j)
                for (int i = 0; i <= cells_; ++i) {
                    float h = Sample(c.x0 + i, c.z0 + j);
                    lo = std::min(lo, h);
                    hi = std::max(hi, h);
                }
            c.localMin = {float(c.x0) * dx, lo * size.y, float(c.z0) * dz};
            c.localMax = {float(c.x0 + cells_) * dx, hi * size.y, float(c.z0 + cells_) * dz};
            // Each level's error against every sample, from the bilinear surface of its grid
            // (exact along the borders, where the cracks would be).
            c.errors.assign(size_t(levels), 0.f);
            // Level 0 uses the samples themselves, so its error stays 0 and it can serve as the
            // fallback at any distance.
            for (int l = 1; l < levels; ++l) {
                const int step = 1 << l;
                float worst = 0, paintWorst = 0;
                for (int j = 0; j <= cells_; ++j)
                    for (int i = 0; i <= cells_; ++i) {
                        // The far border belongs to the last cell, with tx or tz equal to 1, so
                        // that gi + 1 and gj + 1 stay on the chunk's grid.
                        const int gi = std::min(i / step, cells_ / step - 1),
                                  gj = std::min(j / step, cells_ / step - 1);
                        const float tx = float(i - gi * step) / float(step),
                                    tz = float(j - gj * step) / float(step);
                        auto g = [&](int a, int b) { return Sample(c.x0 + a * step, c.z0 + b * step); };
                        float a = g(gi, gj) + (g(gi + 1, gj) - g(gi, gj)) * tx;
                        float b = g(gi, gj + 1) + (g(gi + 1, gj + 1) - g(gi, gj + 1)) * tx;
                        worst =
                            std::max(worst, std::abs(a + (b - a) * tz - Sample(c.x0 + i, c.z0 + j)) * size.y);
                        if (paint_.empty()) continue;
                        auto p = [&](int u, int v) { return Paint(c.x0 + u * step, c.z0 + v * step); };
                        Vector2 pa = p(gi, gj) + (p(gi + 1, gj) - p(gi, gj)) * tx;
                        Vector2 pb = p(gi, gj + 1) + (p(gi + 1, gj + 1) - p(gi, gj + 1)) * tx;
                        Vector2 off = glm::abs(pa + (pb - pa) * tz - Paint(c.x0 + i, c.z0 + j));
                        paintWorst = std::max(paintWorst, std::max(off.x, off.y) * kPaintMetres);
                    }
                // Paint is left out here, since this value sets the curtains' depth and only
                // heights open gaps.
                c.heightError = std::max(c.heightError, worst);
                // Taking the finer level's error along keeps the list from falling as levels get
                // coarser, so the first level that passes in UpdateDetail has no finer one that
                // fails.
                c.errors[size_t(l)] = std::max({worst, paintWorst, c.errors[size_t(l - 1)]});
            }
            c.renderers.assign(size_t(levels), nullptr);
        }
    // One curtain depth for all, deep enough for the widest gap between any two neighbours, so
    // that level chunks at one height are one mesh and draw instanced together.
    float worst = 0;
    for (const ChunkState& c : chunks_) worst = std::max(worst, c.heightError);
    // Two neighbours may each be off by the worst error in opposite directions, hence twice that
    // plus a small margin: 1.5 m gives 3.1 m.
    for (ChunkState& c : chunks_) c.skirt = 2 * worst + 0.1f;
}

MeshRenderer* TerrainRenderer::LevelRenderer(ChunkState& c, int level) {
    // Later calls return the stored renderer, so heights, paint and materials are copied only when
    // the level is first made.
    if (c.renderers[size_t(level)]) return c.renderers[size_t(level)];
    const Vector3 size = field_->Size();
    const float dx = size.x / float(field_->SamplesX() - 1), dz = size.z / float(field_->SamplesZ() - 1);
    Engine& e = gameObject().GetEngine();
    GameObject* g = e.CreateObject("Chunk" + std::to_string(c.x0) + "_" + std::to_string(c.z0) + "_" +
                                   std::to_string(level));
    g->transform().SetParent(&holder_->transform(), false);
    // The object sits at the middle of its chunk: with 32 cells of 1 m, the first is at 16, 0, 16.
    g->transform().SetLocalPosition(
        Vector3((float(c.x0) + float(cells_) * 0.5f) * dx, 0, (float(c.z0) + float(cells_) * 0.5f) * dz));
    g->SetLayer(gameObject().Layer());
    auto* r = g->AddComponent<MeshRenderer>();
    // Stays off until Show enables it, after the fields below are filled in.
    r->SetEnabled(false);
    // Samples along a side are one more than the cells: step 4 over 32 cells gives 9, or 11 with
    // the ring.
    const int step = 1 << level, res = cells_ / step + 1;
    r->mesh = MeshShape::HeightField;
    r->size = Vector3(float(cells_) * dx, size.y, float(cells_) * dz);
    r->heightResolution = res;
    // The neighbours' ring shapes the border's normals; a level chunk's are straight up anyway.
    const int ring = c.heightError > 0 ? 1 : 0;
    r->heights.reserve(size_t(res + 2 * ring) * size_t(res + 2 * ring));
    for (int j = -ring; j < res + ring; ++j)
        for (int i = -ring; i < res + ring; ++i)
            r->heights.push_back(Sample(c.x0 + i * step, c.z0 + j * step));
    if (!paint_.empty()) {
        r->paint.reserve(r->heights.size() * 2);
        // Must walk in the same order as the heights above, as the weights are matched to them by
        // position, two floats per sample.
        for (int j = -ring; j < res + ring; ++j)
            for (int i = -ring; i < res + ring; ++i) {
                const Vector2 p = Paint(c.x0 + i * step, c.z0 + j * step);
                r->paint.insert(r->paint.end(), {p.x, p.y});
            }
    }
    r->skirt = c.skirt;
    r->materials = materials;
    r->castShadows = castShadows;
    r->receiveShadows = receiveShadows;
    c.renderers[size_t(level)] = r;
    return r;
}

// Keeps at most one level of a chunk enabled; level -1 means that none has been shown yet.
void TerrainRenderer::Show(ChunkState& c, int level) {
    if (c.level == level) return;
    if (c.level >= 0) c.renderers[size_t(c.level)]->SetEnabled(false);
    LevelRenderer(c, level)->SetEnabled(true);
    c.level = level;
}

void TerrainRenderer::UpdateDetail(const Vector3& eye) {
    if (!field_) return;
    // The chunks' bounds are in local space, so the eye is brought there once.
    const Vector3 p = transform().InverseTransformPoint(eye);
    for (ChunkState& c : chunks_) {
        // Distance to the chunk's box, 0 inside it: an eye 8 m beyond one face and within the
        // other axes gives 8.
        const float d = glm::length(glm::max(glm::max(c.localMin - p, p - c.localMax), Vector3(0)));
        // At 8 m and 0.003 this allows 0.0241 m. The small constant lets a flat chunk take its
        // coarsest level even at distance 0, despite rounding.
        const float allowed = std::max(errorPerMetre, 0.f) * d + 1e-4f;
        int level = int(c.errors.size()) - 1;
        while (level > 0 && c.errors[size_t(level)] > allowed) --level;
        Show(c, level);
    }
}

TerrainRenderer::ChunkInfo TerrainRenderer::Chunk(int index) const {
    // An index out of range throws, a negative one included, since it turns into a huge size_t.
    const ChunkState& c = chunks_.at(size_t(index));
    ChunkInfo info;
    info.level = c.level;
    info.levels = int(c.errors.size());
    info.boundsMin = transform().TransformPoint(c.localMin);
    info.boundsMax = transform().TransformPoint(c.localMax);
    info.shown = c.level >= 0 ? c.renderers[size_t(c.level)] : nullptr;
    return info;
}

void TerrainRenderer::Start() {
    Build();
    // Chooses the first levels at once. Without a main camera no chunk is shown until a later
    // LateUpdate finds one.
    LateUpdate();
}

void TerrainRenderer::LateUpdate() {
    if (Camera* cam = Camera::Main()) UpdateDetail(cam->transform().Position());
}

void TerrainRenderer::OnEnable() {
    // The holder is null until Build has made it. Switching it leaves each chunk's level as it
    // was.
    if (holder_) holder_->SetActive(true);
}

void TerrainRenderer::OnDisable() {
    if (holder_) holder_->SetActive(false);
}

}  // namespace eng
