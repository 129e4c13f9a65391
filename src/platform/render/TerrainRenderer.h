#pragma once
// Draws the height samples on its object (a TerrainCollider's: HeightSamples), so what a wheel
// touches is what the eye sees. The field is cut into square chunks, each a smooth HeightField child that the
// renderer culls on its own (frustum, far plane). A chunk is drawn with every sample near the
// main camera and with fewer further away: each level of detail halves the samples, and a chunk
// takes the coarsest one whose height error stays within errorPerMetre times its distance (a
// flat chunk is two triangles at any distance). Curtains hanging from the chunks' borders hide
// the cracks where neighbours of different detail meet.
//
// paintData paints the ground material's two paints (sand, mud) over the field, sample by
// sample: base64 of runs of three bytes (samples in the run - 1, first paint's weight 0..255,
// second's), row by row as the heights, covering every sample. The weights go to the chunks'
// vertices, so the blend costs a pixel nothing where nothing is painted; a chunk's detail keeps
// its paint's shape as well as its heights.
#include <string>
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
    std::string paintData;                      // see above; empty: nothing painted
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
        float heightError = 0;  // m, the coarsest level's against the samples
        int level = -1;
    };
    void Build();
    float Sample(int x, int z) const;   // 0..1, clamped to the field
    Vector2 Paint(int x, int z) const;  // the two weights, 0..1, clamped to the field
    bool DecodePaint();
    MeshRenderer* LevelRenderer(ChunkState& c, int level);
    void Show(ChunkState& c, int level);

    const HeightSamples* field_ = nullptr;
    GameObject* holder_ = nullptr;
    std::vector<ChunkState> chunks_;
    std::vector<Vector2> paint_;  // per sample; empty: none
    int cells_ = 32;
};

}  // namespace eng
