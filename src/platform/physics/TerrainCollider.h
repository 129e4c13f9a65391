#pragma once
// A height field. The object's position is the terrain's corner; samples run along +X (samplesX
// per row) and +Z (samplesZ rows), spread evenly over size.x by size.z metres, each height times
// size.y metres above the object. A big field carries its samples as heightData: base64 of
// 16-bit little-endian values, 0..65535 for 0..1, read when the collider wakes.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/HeightSamples.h"
#include "platform/physics/Collider.h"

namespace eng {

class TerrainCollider : public Collider, public HeightSamples {
  public:
    static void Describe(Schema<TerrainCollider>& s);

    // heights has samplesX * samplesZ entries, row by row (z), each row along x.
    void SetHeights(int samplesX, int samplesZ, std::vector<float> heights);
    void SetSize(const Vector3& size);
    const Vector3& Size() const override { return size_; }
    int SamplesX() const override { return samplesX_; }
    int SamplesZ() const override { return samplesZ_; }
    const std::vector<float>& Heights() const override { return heights_; }
    // Height of the surface in metres above the object at a local (x, z), bilinear; 0 outside.
    float SampleHeight(float x, float z) const;
    // heightData's samples, or nothing (with the reason) when the block is not samplesX *
    // samplesZ 16-bit values in base64.
    static std::optional<std::vector<float>> DecodeHeights(const std::string& data, int samplesX,
                                                           int samplesZ, std::string* why = nullptr);

    void Awake() override;

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool dynamicBody) const override;
    float Volume(const Vector3& scale) const override;
    Vector3 ShapeOffset(const Vector3& scale) const override;

  private:
    bool Valid() const;

    int samplesX_ = 0;            // samples per row along x, >= 2
    int samplesZ_ = 0;            // rows along z, >= 2
    std::vector<float> heights_;  // samplesX * samplesZ values, multiplied by size.y
    std::string heightData_;      // the same as base64 16-bit samples; replaces heights when set
    Vector3 size_{100, 1, 100};   // m: extent along x, height multiplier, extent along z
};

}  // namespace eng
