/*
 * Turns a grid of heights into a Bullet height field and answers height queries on the same grid.
 * Samples come from heightData_, decoded in Awake, or from SetHeights, and both end in
 * ShapeChanged. Valid guards BuildShape, ShapeOffset and SampleHeight, so a bad grid collides with
 * nothing and reads as height 0. BuildShape and ShapeOffset must keep using the same height range
 * and absolute scale, or the surface would shift against the object.
 */
#include "platform/physics/TerrainCollider.h"
#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/core/Base64.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

namespace {

// A base class rather than a member so that, listed first, the vector is built before the Bullet
// base takes its data pointer.
struct HeightHolder {
    std::vector<float> heights;
};
// Bullet's height field only points at its samples; this one keeps them.
class OwnedHeightfield : private HeightHolder, public btHeightfieldTerrainShape {
  public:
    // The 1 is the up axis, Y. The samples are moved into the shape, which then does not depend on
    // the collider's own vector.
    OwnedHeightfield(int w, int l, std::vector<float> h, float lo, float hi)
        : HeightHolder{std::move(h)},
          btHeightfieldTerrainShape(w, l, HeightHolder::heights.data(), lo, hi, 1, false) {}
};

}  // namespace

void TerrainCollider::Describe(Schema<TerrainCollider>& s) {
    // By hand: the stored keys are the private members' names without their underscore.
    s.Base<Collider>()
        .Field("samplesX", &TerrainCollider::samplesX_)
        .Field("samplesZ", &TerrainCollider::samplesZ_)
        .Field("heights", &TerrainCollider::heights_)
        .Field("heightData", &TerrainCollider::heightData_)
        .Field("size", &TerrainCollider::size_);
}

std::optional<std::vector<float>> TerrainCollider::DecodeHeights(const std::string& data, int samplesX,
                                                                 int samplesZ, std::string* why) {
    auto fail = [&](std::string reason) -> std::optional<std::vector<float>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Tested first, so the casts to size_t below cannot turn a negative count into a huge one.
    if (samplesX < 2 || samplesZ < 2) return fail("needs at least 2 x 2 samples");
    auto bytes = DecodeBase64(data);
    if (!bytes) return fail("heightData is not base64");
    const size_t n = size_t(samplesX) * size_t(samplesZ);
    // Two bytes per sample: a 2 x 2 grid must decode to exactly 8 bytes.
    if (bytes->size() != 2 * n)
        return fail("heightData holds " + std::to_string(bytes->size() / 2) + " samples, not " +
                    std::to_string(samplesX) + " x " + std::to_string(samplesZ));
    std::vector<float> out(n);
    // Low byte first: bytes 0 and 128 make 32768, about 0.5. Dividing by 65535 lets the largest
    // value reach exactly 1.
    for (size_t i = 0; i < n; ++i)
        out[i] = float(unsigned((*bytes)[2 * i]) | unsigned((*bytes)[2 * i + 1]) << 8) / 65535.f;
    return out;
}

void TerrainCollider::Awake() {
    if (heightData_.empty()) return;
    std::string why;
    if (auto h = DecodeHeights(heightData_, samplesX_, samplesZ_, &why)) {
        heights_ = std::move(*h);
    } else {
        Log::Warning("TerrainCollider on '" + gameObject().Name() + "': " + why +
                     "; it collides with nothing");
        // Emptying the heights makes Valid fail, so older samples do not stay in use after a bad
        // block.
        heights_.clear();
    }
    // The block is read once; the floats are what the world and the renderer use.
    heightData_.clear();
    // clear alone would keep the string's memory allocated.
    heightData_.shrink_to_fit();
    ShapeChanged();
}

void TerrainCollider::SetHeights(int samplesX, int samplesZ, std::vector<float> heights) {
    samplesX_ = samplesX;
    samplesZ_ = samplesZ;
    heights_ = std::move(heights);
    ShapeChanged();
}

void TerrainCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

bool TerrainCollider::Valid() const {
    return samplesX_ >= 2 && samplesZ_ >= 2 && heights_.size() == size_t(samplesX_) * size_t(samplesZ_) &&
           size_.x > 0 && size_.z > 0;
}

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(const Vector3& scale, bool dynamicBody) const {
    if (!Valid()) {
        Log::Warning("TerrainCollider on '" + gameObject().Name() + "': needs samplesX x samplesZ heights (" +
                     std::to_string(samplesX_) + " x " + std::to_string(samplesZ_) + ", got " +
                     std::to_string(heights_.size()) + ") and a positive size; it collides with nothing");
        return nullptr;
    }
    if (dynamicBody) {
        Log::Warning("TerrainCollider on '" + gameObject().Name() +
                     "' cannot move with a dynamic body; ignored");
        return nullptr;
    }
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    auto shape = std::make_unique<OwnedHeightfield>(samplesX_, samplesZ_, heights_, *lo, *hi);
    // Cells split along alternating diagonals, as the drawn height field splits them, so the
    // wheels touch the surface the eye sees.
    shape->setUseDiamondSubdivision(true);
    Vector3 s = glm::abs(scale);
    // Bullet's samples lie one unit apart, so the scaling sets the cell size. There is one cell
    // fewer than samples: 101 samples over 100 m give 1 m cells. Valid's minimum of 2 prevents a
    // division by zero.
    shape->setLocalScaling(
        btVector3(size_.x / float(samplesX_ - 1) * s.x, size_.y * s.y, size_.z / float(samplesZ_ - 1) * s.z));
    return shape;
}

Vector3 TerrainCollider::ShapeOffset(const Vector3& scale) const {
    if (!Valid()) return Vector3(0);
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    Vector3 s = glm::abs(scale);
    // Bullet centres a height field on its extent and on the middle of its height range, while the
    // object sits at the corner; this offset makes up the difference. Heights from 0.2 to 0.6 with
    // size.y 10 and scale 1 raise the shape by 4 m.
    return {0.5f * size_.x * s.x, 0.5f * (*lo + *hi) * size_.y * s.y, 0.5f * size_.z * s.z};
}

float TerrainCollider::Volume(const Vector3&) const {
    // With no volume the terrain adds nothing to a volume-weighted centre of mass.
    return 0;
}

float TerrainCollider::SampleHeight(float x, float z) const {
    if (!Valid()) return 0;
    // Metres to grid units: with 101 samples over 100 m, x = 2.5 lies halfway between samples 2
    // and 3. The object's scale is not applied here.
    float fx = x / size_.x * float(samplesX_ - 1), fz = z / size_.z * float(samplesZ_ - 1);
    if (fx < 0 || fz < 0 || fx > float(samplesX_ - 1) || fz > float(samplesZ_ - 1)) return 0;
    // On the far edge fx equals samplesX_ - 1; stepping back to the last cell gives tx = 1 and
    // keeps ix + 1 inside the row.
    int ix = std::min(int(fx), samplesX_ - 2), iz = std::min(int(fz), samplesZ_ - 2);
    float tx = fx - float(ix), tz = fz - float(iz);
    auto h = [&](int i, int j) { return heights_[size_t(j) * size_t(samplesX_) + size_t(i)]; };
    // Blends along x on two neighbouring rows, then between them along z. The collision surface is
    // two flat triangles per cell, so the two may differ slightly inside a cell with uneven
    // corners.
    float a = h(ix, iz) + (h(ix + 1, iz) - h(ix, iz)) * tx;
    float b = h(ix, iz + 1) + (h(ix + 1, iz + 1) - h(ix, iz + 1)) * tx;
    return (a + (b - a) * tz) * size_.y;
}

SR_REGISTER_COMPONENT(TerrainCollider)

}  // namespace eng
