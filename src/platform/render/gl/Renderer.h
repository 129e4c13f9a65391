#pragma once
// Draws the current scene with OpenGL 3.3 core (or GLES 3.0: the same shaders, another
// version line). Needs a current context; owns every GPU object it makes, so destroy it
// before the context.
//
// One frame: gather the scene -> shadow map from the sun around the main camera (quality
// permitting) -> cameras with a render target (the minimap) -> screen cameras in depth order:
// clear, opaque objects grouped by material (lit by the sun and the nearest local lights), the sky behind
// them, transparent objects back to front, particles, rain over the camera's image -> the interface
// (UiPainter, drawn by the caller).
#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/Image.h"
#include "platform/render/MeshCache.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/ParticleDrawer.h"
#include "platform/render/gl/UiPainter.h"

namespace eng {
class Engine;
class ParticleSystem;
}  // namespace eng

namespace eng::gl {

struct FrameTarget {
    unsigned framebuffer = 0;  // 0: the window
    int width = 0, height = 0;
};

struct RenderStats {
    int cameras = 0;       // camera passes drawn (a target camera's overlay counts as one)
    int keptPictures = 0;  // target cameras that laid their overlay over a kept picture
    int drawCalls = 0;     // instanced draws count once
    int materialChanges = 0;
    size_t triangles = 0;  // drawn this frame by all cameras, shadow pass excluded
    size_t culled = 0;     // objects outside the cameras' views
    bool shadows = false;
    int shadowCasters = 0;   // drawn into the shadow map this frame (the kept ones excluded)
    int shadowMapsKept = 0;  // 1 when the static casters' depth was drawn afresh this frame
};

class Renderer {
  public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;

    // Compiles the shaders for the context's kind (desktop or ES).
    bool Init(std::string& error);
    bool IsEs() const { return target_ == GlslTarget::Es300; }
    std::string ContextDescription() const;

    // The 3D part of a frame into target; time (seconds) moves the rain.
    void Render(Engine& engine, const FrameTarget& target, float time);
    UiPainter& Ui() { return ui_; }
    GlTextureCache& Textures() { return textures_; }
    const RenderStats& Stats() const { return stats_; }
    size_t SceneTriangles() const { return queue_.TriangleCount(); }  // every shown renderer, last frame
    std::uint64_t SceneWalks() const { return queue_.SceneWalks(); }
    // Off: every caster is drawn into the shadow map each frame (the plain path, to compare).
    void SetShadowCaching(bool on) { shadowCaching_ = on; }
    // Frames a caster must stay put before it joins the kept static depth.
    static constexpr std::uint64_t kStillFrames = 90;
    // The window changed size: buffers are rebuilt and waiting quality changes take effect.
    void OnResize();

    // Colour of the framebuffer, rows top to bottom.
    static RgbaImage ReadPixels(const FrameTarget& target);

  private:
    struct SceneUniforms;
    void RenderShadowMap(const ViewDrawList& view, const QualityLevel& q);
    // overlay: over what the target holds (depth cleared, no sky, no rain).
    void DrawCamera(ViewDrawList& view, int x, int y, int w, int h, bool shadows, float time,
                    bool overlay = false);
    void DrawTargetCamera(Camera& cam, float time);
    void DrawSurfaces(const std::vector<DrawCall>& calls, const ViewDrawList& view, bool shadows,
                      bool transparent);
    void PickLocalLights(const ViewDrawList& view);
    struct SurfaceProgram;
    unsigned LightsReaching(const DrawCall* first, const DrawCall* end) const;
    void SetLocalLights(SurfaceProgram& slot, unsigned lights);
    void SetGround(GlProgram& p, const Material& m);
    // RendererGround.cpp: the ground blend's values, and which of its parts (SurfaceFeature::
    // Ground, Paint) any of these draws can show.
    unsigned GroundBlendShows(const Material& m, const DrawCall* first, const DrawCall* end);
    void DrawSky(const ViewDrawList& view, Material& sky);
    unsigned BakedSky(const Material& sky);
    void DrawRain(const RainEffect& rain, int x, int y, int w, int h, float time);
    void DrawParticles(const ViewDrawList& view);
    struct Instance {
        float model[16];
        float normal[9];
    };
    // Uploads one instance per item; returns nothing, the data stays for BindInstances.
    void UploadInstances(const std::vector<const RenderItem*>& items);
    void BindInstances(size_t first);
    void EnsureShadowMap(int resolution);
    void DrawCasters(std::vector<const RenderItem*>& items);
    static bool CastsShadow(const RenderItem& item);
    void ReportGraphicsMemory();
    GlRenderTarget& TargetFor(const Camera& camera);

    GlslTarget target_ = GlslTarget::Desktop330;
    GlProgram shadow_, sky_, skyBake_, rain_, copy_;
    // The surface shader, one program per combination of SurfaceFeature bits, made on first use.
    struct SurfaceProgram {
        GlProgram program;
        bool ok = false;
        std::uint64_t pass = 0;      // the DrawSurfaces pass whose values it holds
        unsigned localLights = ~0u;  // which of the pass's picked lights it holds (bits)
    };
    SurfaceProgram* MakeSurface(unsigned features, std::string& error);
    // Makes it current, with this pass's values; null when it does not build (logged once).
    SurfaceProgram* UseSurface(unsigned features);
    std::unordered_map<unsigned, std::unique_ptr<SurfaceProgram>> surfaces_;
    struct PassValues {
        Matrix4 viewProjection{1};
        Vector3 cameraPos{0}, lightDir{0, -1, 0}, lightColor{0}, ambientSky{0}, ambientEquator{0},
            ambientGround{0}, fogColor{0}, fogParams{0};
    };
    PassValues pass_;
    struct GroundShape {
        float lowestUp = 1;    // its normals' lowest y
        bool painted = false;  // a paint weight above 0 anywhere
    };
    std::unordered_map<std::uint32_t, GroundShape> groundShape_;  // per mesh id
    std::uint64_t passes_ = 0;
    MeshCache meshes_;
    GlMeshCache gpuMeshes_;
    GlTextureCache textures_;
    UiPainter ui_;
    ParticleDrawer particles_;
    std::vector<const ParticleSystem*> particleSystems_;  // this frame's
    RenderQueue queue_;
    ViewDrawList view_;
    std::map<std::string, std::unique_ptr<GlRenderTarget>> targets_;
    // A target camera's own picture, kept between the frames it draws, without its overlay.
    struct KeptPicture {
        GlRenderTarget picture;
        std::uint64_t drawnAt = 0;
    };
    std::map<std::string, std::unique_ptr<KeptPicture>> kept_;
    std::uint64_t frames_ = 0;
    GlRenderTarget msaa_;
    struct SkyBake {
        unsigned cube = 0, fbo = 0;
        std::array<float, 14> key{};  // the material values it was baked from
        ~SkyBake();
    };
    std::map<const Material*, std::unique_ptr<SkyBake>> skies_;
    unsigned emptyVao_ = 0;
    unsigned instanceVbo_ = 0;
    size_t instanceBytes_ = 0;
    std::vector<Instance> instances_;
    std::vector<const RenderItem*> batchItems_;
    unsigned shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    bool shadowFiltered_ = false;
    Matrix4 lightViewProjection_{1};
    // Static shadow casters: their depth is kept while the box and they stay; each frame starts
    // from it and draws only the casters that move.
    struct Caster {
        Matrix4 model{0};
        const MeshCache::Entry* mesh = nullptr;
        std::uint64_t movedAt = 0, seenAt = 0;
        bool kept = false;
    };
    std::unordered_map<const MeshRenderer*, Caster> casters_;
    std::vector<Caster*> batchCasters_;  // this frame's, beside batchItems_
    unsigned staticFbo_ = 0, staticDepth_ = 0;
    bool staticValid_ = false, shadowCaching_ = true;
    Matrix4 staticKey_{0};
    size_t keptCount_ = 0;
    std::uint64_t shadowFrames_ = 0;
    std::vector<const RenderItem*> staticItems_, looseItems_;
    std::vector<std::array<int, 4>> looseRects_;  // texels: x0, y0, x1, y1
    static constexpr int kMaxLocalLights = 4;     // spot and point lights per view
    std::vector<std::pair<float, Light*>> localPick_;
    RenderStats stats_;
    bool ready_ = false;
};

}  // namespace eng::gl
