#pragma once
// Draws the height samples on its object (a TerrainCollider's: HeightSamples), so what a wheel
// touches is what the eye sees. The field is cut into square chunks, each a smooth HeightField child that the
// renderer culls on its own (frustum, far plane). A chunk is drawn with every sample near the
// main camera and with fewer further away: each level of detail halves the samples, and a chunk
// takes the coarsest one whose height error stays within errorPerMetre times its distance (a
// flat chunk is two triangles at any distance). Curtains hanging from the chunks' borders hide
// the cracks where neighbours of different detail meet.
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Material.h"

namespace eng {

class MeshRenderer;
class HeightSamples;

class TerrainRenderer : public Behaviour {
  public:
    std::vector<AssetRef<Material>> materials;  // the ground's surface
    int chunkCells = 32;                        // cells along a chunk's side, a power of two 2..256
    float errorPerMetre = 0.003f;               // m of height error allowed per metre from the camera, >= 0
    bool castShadows = false;
    bool receiveShadows = true;

    static void Describe(Schema<TerrainRenderer>& s);

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Picks every chunk's detail for an eye at this world position (LateUpdate uses the main
    // camera's; without one the choice stays as it was).
    void UpdateDetail(const Vector3& eye);

    struct ChunkInfo {
        int level = 0;         // 0: every sample; each level halves them
        int levels = 1;        // how many the chunk has
        Vector3 boundsMin{0};  // world box of the chunk's surface
        Vector3 boundsMax{0};
        MeshRenderer* shown = nullptr;
    };
    int ChunkCount() const { return int(chunks_.size()); }
    ChunkInfo Chunk(int index) const;

  private:
    struct ChunkState {
        int x0 = 0, z0 = 0;                    // first sample
        std::vector<float> errors;             // m, per level: the most a sample differs from it
        std::vector<MeshRenderer*> renderers;  // per level, made when first needed
        Vector3 localMin{0}, localMax{0};
        float skirt = 0;
        int level = -1;
    };
    void Build();
    float Sample(int x, int z) const;  // 0..1, clamped to the field
    MeshRenderer* LevelRenderer(ChunkState& c, int level);
    void Show(ChunkState& c, int level);

    const HeightSamples* field_ = nullptr;
    GameObject* holder_ = nullptr;
    std::vector<ChunkState> chunks_;
    int cells_ = 32;
};

}  // namespace eng
