#pragma once
// What one frame draws, gathered from the scene without touching the GPU: the cameras in
// order, the sun, the local lights, and every visible renderer with its world matrix and bounds. Per camera,
// the draws left after frustum culling, opaque ones grouped by material (fewer state changes)
// and transparent ones back to front.
#include <cstdint>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RainEffect.h"

namespace eng {

class Engine;
class SortingGroup;

struct RenderItem {
    const MeshRenderer* renderer = nullptr;
    const MeshCache::Entry* mesh = nullptr;
    Matrix4 model{1};
    glm::mat3 normalMatrix{1};
    Vector3 center{0};  // world bounding sphere
    float radius = 0;
    const SortingGroup* group = nullptr;  // the nearest one above it: transparent parts sort by it
};

struct DrawCall {
    const RenderItem* item = nullptr;
    Material* material = nullptr;
    int subMesh = 0;
    int parts = 1;       // neighbouring parts from subMesh on in the same material: one range, one draw
    float distance = 0;  // from the camera, metres
    bool SamePart(const DrawCall& o) const { return subMesh == o.subMesh && parts == o.parts; }
    bool PartBefore(const DrawCall& o) const {
        return subMesh != o.subMesh ? subMesh < o.subMesh : parts < o.parts;
    }
};

struct ViewDrawList {
    Camera* camera = nullptr;
    RainEffect* rain = nullptr;  // enabled rain on the camera's object
    Material* sky = nullptr;     // the camera's Skybox, else the scene's
    Matrix4 view{1}, projection{1};
    Vector3 position{0};
    std::vector<DrawCall>
        opaque;  // runs of one material, mesh and part (one instanced draw each), nearest run first
    std::vector<DrawCall> transparent;  // far to near
    size_t culled = 0;
};

class RenderQueue {
  public:
    // Collects the frame from the engine's live, active objects.
    void Gather(Engine& engine, MeshCache& meshes);
    // Fills the draw lists of one camera for a viewport of this aspect ratio.
    void BuildView(Camera& camera, float aspect, ViewDrawList& out) const {
        BuildView(camera, aspect, out, unsigned(camera.cullingMask));
    }
    // The same with only the objects on these layers.
    void BuildView(Camera& camera, float aspect, ViewDrawList& out, unsigned layers) const;

    const std::vector<Camera*>& Cameras() const { return cameras_; }
    // How often the scene's renderers were found by a walk (only when its shape changed).
    std::uint64_t SceneWalks() const { return walks_; }
    const std::vector<RenderItem>& Items() const { return items_; }
    Light* Sun() const { return sun_; }
    // Enabled spot and point lights of the frame.
    const std::vector<Light*>& LocalLights() const { return locals_; }
    size_t TriangleCount() const;

  private:
    struct Run {
        float key;
        size_t first, end;
    };
    // What the scene holds, found by one walk only when its shape changed
    // (GameObject::HierarchyStamp); each frame reads the entries' on/off flags.
    void Refresh(const Engine& engine);
    std::vector<MeshRenderer*> renderers_;
    std::vector<const SortingGroup*> groups_;  // beside renderers_
    std::vector<Camera*> cameraList_;
    std::vector<Light*> lights_;
    const Engine* foundIn_ = nullptr;
    std::uint64_t foundAt_ = ~std::uint64_t(0);
    std::uint64_t walks_ = 0;
    std::vector<Camera*> cameras_;
    std::vector<RenderItem> items_;
    mutable std::vector<Run> runs_;
    mutable std::vector<DrawCall> scratch_;
    Light* sun_ = nullptr;
    std::vector<Light*> locals_;
};

}  // namespace eng
