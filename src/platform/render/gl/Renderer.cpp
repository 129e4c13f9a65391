/*
 * Draws frames with desktop OpenGL or OpenGL ES. Init builds the shader programs and shared
 * buffers and must succeed before Render does anything. Render gathers the scene into a queue,
 * draws the cameras that target textures, then the screen cameras, with one shadow map fitted to
 * the first of those. DrawCamera clears its rectangle and draws opaque surfaces, sky, transparent
 * surfaces, particles and rain in that order; DrawSurfaces turns runs of equal draws into
 * instanced ones and takes a shader variant for each. The view, the pass values, the item lists
 * and the instance buffer are scratch that later passes overwrite, so nothing should hold on to
 * them.
 */
#include "platform/render/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/render/Frustum.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace eng::gl {

namespace {
Vector3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Fallbacks for a sky material that leaves a colour out: a clear day.
const Color kSkyTint{0.32f, 0.56f, 0.88f, 1};
const Color kHorizon{0.78f, 0.87f, 0.95f, 1};
const Color kGround{0.38f, 0.36f, 0.33f, 1};
}  // namespace

Renderer::Renderer() = default;

// Deletes GL objects, so the GL context must still be current here. When Init did not finish, the
// explicit deletions are skipped.
Renderer::~Renderer() {
    if (!ready_) return;
    targets_.clear();
    skies_.clear();
    msaa_.Release();
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (staticFbo_) glDeleteFramebuffers(1, &staticFbo_);
    if (staticDepth_) glDeleteRenderbuffers(1, &staticDepth_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

// Packs the items' matrices in list order, so instance i belongs to items[i]. Callers must have
// the list in its final order before this, since BindInstances and the draws address the buffer by
// list position.
void Renderer::UploadInstances(const std::vector<const RenderItem*>& items) {
    instances_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        std::memcpy(instances_[i].model, &items[i]->model[0][0], sizeof(instances_[i].model));
        std::memcpy(instances_[i].normal, &items[i]->normalMatrix[0][0], sizeof(instances_[i].normal));
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The capacity at least doubles when it is too small and does not shrink: with 1000 bytes
    // held, a need of 1200 gives 2000 and a need of 5000 gives 5000.
    size_t bytes = instances_.size() * sizeof(Instance);
    // A fresh store each time: the driver need not wait for draws still reading the old one.
    if (bytes > instanceBytes_) instanceBytes_ = std::max(bytes, instanceBytes_ * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceBytes_), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances_.data());
}

// Points the bound vertex array's per-instance attributes at the instances from `first` on.
void Renderer::BindInstances(size_t first) {
    // The attribute pointers below record the buffer bound at that moment, so it has to be bound
    // first. They also change whichever vertex array is bound, which is why a mesh is bound before
    // this is called.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = sizeof(Instance);
    // The start goes into the pointers because GL 3.3 and ES 3.0 have no draw call that takes a
    // first instance. With first = 2, the model's second column is read from 2 * sizeof(Instance)
    // + 16.
    const size_t base = first * sizeof(Instance);
    // A matrix attribute takes one location per column: 3 to 6 hold the model matrix as four vec4
    // columns of 16 bytes. Divisor 1 advances them once per instance instead of once per vertex.
    for (GLuint k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(3 + k);
        glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + k * 16));
        glVertexAttribDivisor(3 + k, 1);
    }
    // Locations 7 to 9 hold the normal matrix as three tightly packed columns of 12 bytes, so the
    // Instance struct must keep its nine floats without padding between columns.
    for (GLuint k = 0; k < 3; ++k) {
        glEnableVertexAttribArray(7 + k);
        glVertexAttribPointer(7 + k, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, normal) + k * 12));
        glVertexAttribDivisor(7 + k, 1);
    }
}

std::string Renderer::ContextDescription() const {
    // glGetString gives null on failure, and building a std::string from null is undefined, hence
    // the question mark.
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + " on " + str(GL_RENDERER);
}

// On failure this returns false with the reason in error and leaves ready_ unset, which makes
// Render return at once. The GLSL target is settled first because the program builds below take
// it.
bool Renderer::Init(std::string& error) {
    target_ = epoxy_is_desktop_gl() ? GlslTarget::Desktop330 : GlslTarget::Es300;
    // epoxy reports the version as major * 10 + minor, so 33 means 3.3.
    if (epoxy_gl_version() < (IsEs() ? 30 : 33)) {
        error = "the context is OpenGL " + ContextDescription() + "; 3.3 core or ES 3.0 is needed";
        return false;
    }
    // The other surface programs are made as draws first need them; this one checks the source.
    if (!MakeSurface(SurfaceFeature::Lit, error) || !shadow_.Build(target_, ShaderSource::Shadow(), error) ||
        !sky_.Build(target_, ShaderSource::Sky(), error) ||
        !skyBake_.Build(target_, ShaderSource::SkyBake(), error) ||
        !rain_.Build(target_, ShaderSource::Rain(), error) ||
        !copy_.Build(target_, ShaderSource::Copy(), error))
        return false;
    if (!ui_.Init(target_, textures_, error)) return false;
    if (!particles_.Init(target_, error)) return false;
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceVbo_);
    // Lets a material or the interface use a camera's target by its name as if it were a texture.
    // Returning false leaves the name unresolved here, both for an unknown name and for a target
    // whose creation failed. The lambda keeps this, so the renderer must not move while textures_
    // may call it.
    textures_.SetTargetLookup([this](const std::string& name, GlTexture& out) {
        auto it = targets_.find(name);
        if (it == targets_.end() || !it->second->Valid()) return false;
        out = {it->second->ColorTexture(), it->second->Width(), it->second->Height(), true, true, 0};
        return true;
    });
    // DrawSurfaces binds the shadow texture whether or not shadows are drawn, so a one-texel map
    // is made now to have a valid depth texture there from the first frame.
    EnsureShadowMap(1);
    // Desktop GL filters across cube faces only when asked; GLES 3 always does.
    if (!IsEs()) glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    ReportGraphicsMemory();
    ready_ = true;
    return true;
}

// The level picks its far clipping distance from this. Drivers that do not tell (Mesa's
// llvmpipe) leave the device's default.
void Renderer::ReportGraphicsMemory() {
    GLint kb = 0;
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        glGetIntegerv(0x9047 /* GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX */, &kb);
    } else if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        // This query writes four integers, so the array must hold four even though just the first
        // is used.
        GLint info[4] = {0, 0, 0, 0};
        glGetIntegerv(0x87FC /* GL_TEXTURE_FREE_MEMORY_ATI */, info);
        kb = info[0];
    }
    // Empties the error queue, so that an error from these optional queries is not taken for one
    // of a later call.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The queries answer in kilobytes: 8388608 becomes 8192. Zero or less counts as no answer.
    if (kb > 0) Device::SetGraphicsMemorySize(int(kb / 1024));
}

void Renderer::OnResize() {
    QualitySettings::ApplyExpensiveChanges();
    // Render makes the multisample buffer anew when it is invalid or has another size, not when
    // the sample count differs. Releasing it here lets a changed count take effect.
    msaa_.Release();
}

// Sizes both depth stores, the map that is sampled and the kept one for static casters, and does
// nothing when the size is unchanged. It leaves framebuffer 0 bound, so a caller must bind its own
// afterwards.
void Renderer::EnsureShadowMap(int resolution) {
    resolution = std::clamp(resolution, 1, 4096);
    if (shadowSize_ == resolution) return;
    if (!shadowTex_) glGenTextures(1, &shadowTex_);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    // The format matches the renderbuffer below, because a depth blit between two framebuffers
    // needs equal depth formats.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    GLint filter = shadowFiltered_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns the result of testing a reference depth against the
    // stored one. Linear filtering then blends four test results, not four depths.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
    // These framebuffers have no colour attachment, so drawing and reading colour are switched
    // off; desktop GL 3.3 may otherwise call them incomplete. The setting belongs to the bound
    // framebuffer, so it is made for both.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // The static casters' depth, copied into the map above under the moving ones.
    if (!staticDepth_) glGenRenderbuffers(1, &staticDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, staticDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, resolution, resolution);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!staticFbo_) glGenFramebuffers(1, &staticFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, staticFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, staticDepth_);
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowSize_ = resolution;
    // New storage has undefined contents, so the static casters must be drawn again before
    // anything is copied from it.
    staticValid_ = false;
}

// Finds or makes the target by texture name, so cameras naming the same texture share one. A size
// of 0 by 0 becomes 16 by 16. Creation can fail, so the caller has to check Valid().
GlRenderTarget& Renderer::TargetFor(const Camera& camera) {
    auto& slot = targets_[camera.targetTexture];
    if (!slot) slot = std::make_unique<GlRenderTarget>();
    int w = std::clamp(int(camera.targetSize.x), 16, 4096),
        h = std::clamp(int(camera.targetSize.y), 16, 4096);
    if (!slot->Valid() || slot->Width() != w || slot->Height() != h) slot->Create(w, h);
    return *slot;
}

void Renderer::Render(Engine& engine, const FrameTarget& target, float time) {
    // Cleared before the early return, so a skipped frame reports zeros and not the previous
    // frame's numbers.
    stats_ = {};
    if (!ready_ || target.width <= 0 || target.height <= 0) return;
    queue_.Gather(engine, meshes_);
    ParticleSystem::Live(engine, particleSystems_);
    QualityLevel q = QualitySettings::InEffect();

    // Multisampling draws into a buffer of our own and resolves into the target at the end.
    unsigned screenFbo = target.framebuffer;
    // When the multisample buffer cannot be made or has no samples, screenFbo stays the target
    // itself and the frame is drawn directly into it, without a resolve.
    if (q.antiAliasing > 0) {
        if (msaa_.Width() != target.width || msaa_.Height() != target.height || !msaa_.Valid())
            msaa_.Create(target.width, target.height, q.antiAliasing);
        if (msaa_.Valid() && msaa_.Samples() > 0) screenFbo = msaa_.DrawFramebuffer();
    } else if (msaa_.Valid()) {
        msaa_.Release();
    }

    Light* sun = queue_.Sun();
    bool wantShadows = q.shadows && sun && sun->shadows && sun->intensity > 0;

    // Cameras drawing into textures first, so the interface can show them this frame.
    ++frames_;
    // These cameras are drawn without shadows: the map is fitted later, to the first screen
    // camera, and would not suit their views.
    for (Camera* cam : queue_.Cameras())
        if (!cam->targetTexture.empty()) DrawTargetCamera(*cam, time);

    bool shadowsDone = false, drewScreen = false;
    for (Camera* cam : queue_.Cameras()) {
        if (!cam->targetTexture.empty()) continue;
        drewScreen = true;
        // The rectangle is in fractions of the target, with y counted from the bottom as GL does:
        // (0.5, 0, 0.5, 1) on 1280 by 720 gives x 640 and width 640.
        int x = int(cam->rect.x * float(target.width)), y = int(cam->rect.y * float(target.height));
        // At least one pixel, which keeps the aspect ratio passed to BuildView finite for an empty
        // rectangle.
        int w = std::max(1, int(cam->rect.z * float(target.width))),
            h = std::max(1, int(cam->rect.w * float(target.height)));
        queue_.BuildView(*cam, float(w) / float(h), view_);
        if (wantShadows && !shadowsDone) {
            // One shadow map per frame, fitted around the first screen camera (the main view).
            RenderShadowMap(view_, q);
            shadowsDone = true;
        }
        // Bound for each camera after the shadow pass, which leaves the shadow framebuffer bound.
        glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
        DrawCamera(view_, x, y, w, h, shadowsDone, time);
    }
    stats_.shadows = shadowsDone;
    if (!drewScreen) {
        // No camera shows anything: a black screen, not whatever the buffer held.
        glBindFramebuffer(GL_FRAMEBUFFER, screenFbo);
        glViewport(0, 0, target.width, target.height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    if (screenFbo != target.framebuffer) {
        // Resolving needs source and destination rectangles of the same size. The scissor test
        // also cuts blits, so it has to be off here; DrawCamera and the black clear above both
        // turn it off. Depth is not copied, since nothing below uses it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer);
        glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // Leaves the whole target bound for whatever is drawn next, and no vertex array, so that later
    // buffer bindings do not change a mesh's own array.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    glBindVertexArray(0);
}

void Renderer::DrawTargetCamera(Camera& cam, float time) {
    GlRenderTarget& rt = TargetFor(cam);
    if (!rt.Valid()) return;
    int x = int(cam.rect.x * float(rt.Width())), y = int(cam.rect.y * float(rt.Height()));
    int w = std::max(1, int(cam.rect.z * float(rt.Width()))),
        h = std::max(1, int(cam.rect.w * float(rt.Height())));
    // Overlay layers must be in both masks. With a culling mask of 0111 and an overlay mask of
    // 1100, the overlay is 0100 and the picture under it gets 0011.
    const unsigned layers = unsigned(cam.cullingMask), overlay = layers & unsigned(cam.overlayMask);
    const int interval = std::clamp(cam.renderInterval, 1, 10);
    // With a redraw each frame and no overlay, the kept picture would just cost a copy, so the
    // camera draws straight into its target.
    if (interval == 1 && overlay == 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, rt.DrawFramebuffer());
        queue_.BuildView(cam, float(w) / float(h), view_);
        DrawCamera(view_, x, y, w, h, false, time);
        return;
    }
    // The picture under the overlay is drawn on its own beat and kept; each frame starts
    // from it and draws the overlay's layers over it, so a marker moves every frame.
    auto& slot = kept_[cam.targetTexture];
    if (!slot) slot = std::make_unique<KeptPicture>();
    GlRenderTarget& pic = slot->picture;
    // A new or resized picture has nothing worth keeping, so it is drawn now whatever the interval
    // says.
    const bool fresh = !pic.Valid() || pic.Width() != rt.Width() || pic.Height() != rt.Height();
    if (fresh && !pic.Create(rt.Width(), rt.Height())) return;
    // With an interval of 3, a picture drawn in frame 10 is drawn again in frame 13; frames 11 and
    // 12 reuse it.
    if (fresh || frames_ - slot->drawnAt >= std::uint64_t(interval)) {
        glBindFramebuffer(GL_FRAMEBUFFER, pic.DrawFramebuffer());
        queue_.BuildView(cam, float(w) / float(h), view_, layers & ~overlay);
        DrawCamera(view_, x, y, w, h, false, time);
        slot->drawnAt = frames_;
    }
    // Copied by drawing, not by a blit: llvmpipe copies a blit on the calling thread and waits
    // for the picture to be rasterised first; a draw queues behind it.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, rt.DrawFramebuffer());
    glViewport(0, 0, rt.Width(), rt.Height());
    // With depth test, culling and blending off, the copy replaces the target's pixels whatever it
    // held before.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    copy_.Use();
    copy_.Set("uPicture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pic.ColorTexture());
    // The three vertices come from no buffer, but a core profile still needs a vertex array bound
    // to draw.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    ++stats_.keptPictures;
    // Without overlay layers the kept picture is already the whole image.
    if (overlay == 0) return;
    // The same view is built again with just the overlay's layers. The last argument to DrawCamera
    // then keeps the copied colours and clears depth alone.
    queue_.BuildView(cam, float(w) / float(h), view_, overlay);
    DrawCamera(view_, x, y, w, h, false, time, true);
}

// Fits an orthographic box to the view and fills the shadow map in two layers: the depth of
// resting casters, kept between frames, and moving casters drawn over a copy of it. The kept depth
// is redrawn when the light's matrix changes or its set of casters does.
void Renderer::RenderShadowMap(const ViewDrawList& view, const QualityLevel& q) {
    EnsureShadowMap(q.shadowResolution);
    if (q.softShadows != shadowFiltered_) {
        // Filtered lookups compare four texels each; hard shadows need one.
        shadowFiltered_ = q.softShadows;
        GLint filter = shadowFiltered_ ? GL_LINEAR : GL_NEAREST;
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    Light* sun = queue_.Sun();
    Vector3 dir = sun->Direction();
    // The box is centred half the shadow distance ahead: a distance of 80 gives radius 40 and a
    // centre 40 in front of the camera, covering 0 to 80 straight ahead.
    float radius = std::max(q.shadowDistance * 0.5f, 1.f);
    Vector3 forward = view.camera->transform().Forward();
    Vector3 center = view.position + forward * radius;
    // A light pointing nearly straight up or down is almost parallel to the usual up vector, and
    // the look-at matrix would degenerate, so another axis is used.
    Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // Placed at the origin, this depends on the light's direction alone. Camera movement enters
    // through the snapped box below.
    Matrix4 lightView = glm::lookAtLH(Vector3(0), dir, up);
    // The box moves in steps of an eighth of its size (whole texels, so edges do not crawl),
    // and is that much bigger than the shadow distance asks: between steps the static casters'
    // depth stays valid and is kept.
    const float step0 = radius * 0.25f;
    // Radius 40 gives step0 = 10 and half = 45, a box 90 wide. On a 2048 map a texel is about
    // 0.044, step0 is 227.6 texels, rounded to 228, and the final step is about 10.02. The 5 spare
    // on either side make up for the centre being off by up to half a step.
    const float half = radius + step0 * 0.5f;
    const float texel = 2 * half / float(shadowSize_);
    const float step = std::max(1.f, std::round(step0 / texel)) * texel;
    Vector3 c = Vector3(lightView * Vector4(center, 1));
    // Depth is snapped along with x and y. The matrix is therefore exactly the same until the
    // centre crosses a step, which is what the comparison with staticKey_ relies on.
    c = glm::round(c / step) * step;
    // The near side reaches four half-sizes back towards the light, so that tall or distant
    // casters outside the view still throw shadows into it.
    Matrix4 proj =
        glm::orthoLH_NO(c.x - half, c.x + half, c.y - half, c.y + half, c.z - half * 4, c.z + half);
    lightViewProjection_ = proj * lightView;
    Frustum frustum(lightViewProjection_);
    // Counts shadow passes, not frames. The ages of casters, movedAt and seenAt, are measured in
    // it.
    ++shadowFrames_;

    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    // glClear leaves depth alone while depth writes are off, so they are turned on before the
    // clears below.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Pushes the stored depths slightly away from the light, more on slopes, so lit surfaces do
    // not shadow themselves through rounding.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.f);
    glViewport(0, 0, shadowSize_, shadowSize_);
    shadow_.Use();
    shadow_.Set("uLightViewProjection", lightViewProjection_);

    if (!shadowCaching_) {
        // Every caster, and the kept depth left as it is for when caching is back.
        looseItems_.clear();
        for (const RenderItem& item : queue_.Items())
            if (CastsShadow(item) && frustum.IntersectsSphere(item.center, item.radius))
                looseItems_.push_back(&item);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glClear(GL_DEPTH_BUFFER_BIT);
        stats_.shadowCasters = int(looseItems_.size());
        DrawCasters(looseItems_);
        // Marks the whole map as drawn over, so the first pass with caching back restores all of
        // it from the kept depth.
        looseRects_.assign(1, {0, 0, shadowSize_, shadowSize_});
        glDisable(GL_POLYGON_OFFSET_FILL);
        return;
    }

    // Which casters moved since the last frame; a kept caster that moved, went or stopped
    // casting spoils the kept depth.
    bool spoilt = !staticValid_ || staticKey_ != lightViewProjection_;
    size_t keptSeen = 0, stillLoose = 0;
    batchItems_.clear();
    batchCasters_.clear();
    for (const RenderItem& item : queue_.Items()) {
        if (!CastsShadow(item)) continue;
        // A renderer met for the first time counts as having moved now, so it has to rest for
        // kStillFrames passes before it can be kept.
        auto [it, added] = casters_.try_emplace(item.renderer);
        Caster& k = it->second;
        if (added || k.model != item.model || k.mesh != item.mesh) {
            if (k.kept) spoilt = true;
            k.model = item.model;
            k.mesh = item.mesh;
            k.movedAt = shadowFrames_;
        } else if (k.kept) {
            ++keptSeen;
        }
        k.seenAt = shadowFrames_;
        // Entry i pairs with batchItems_[i]. These pointers must survive further insertions into
        // casters_, so its container has to keep elements in place. The tidying below erases
        // entries unseen for over 600 passes, none of which can be in this list.
        batchCasters_.push_back(&k);
        if (!k.kept && shadowFrames_ - k.movedAt >= kStillFrames &&
            frustum.IntersectsSphere(item.center, item.radius))
            ++stillLoose;
        batchItems_.push_back(&item);
    }
    // Catches kept casters that are gone from the queue or no longer cast: with 5 kept and 4 met
    // unmoved, the depth still shows the fifth.
    if (keptSeen != keptCount_) spoilt = true;
    // A caster that came to rest joins the kept map (one that moves again leaves it, after
    // standing still for a while: at most one new map per caster and rest).
    if (stillLoose > 0) spoilt = true;

    if (spoilt) {
        // Everything that has been still a while goes into the kept map; what vanished counts as
        // having moved, so that a caster shown and hidden in turn does not spoil it each time.
        keptCount_ = 0;
        for (auto& [r, k] : casters_) {
            if (k.kept && k.seenAt != shadowFrames_) k.movedAt = shadowFrames_;
            k.kept = false;
        }
        // A separate list, because DrawCasters sorts what it is given and sorting batchItems_
        // would break its pairing with batchCasters_.
        staticItems_.clear();
        for (size_t i = 0; i < batchItems_.size(); ++i) {
            const RenderItem* item = batchItems_[i];
            Caster& k = *batchCasters_[i];
            // What is skipped here stays loose and is drawn on top in each pass while it is inside
            // the box.
            if (shadowFrames_ - k.movedAt < kStillFrames ||
                !frustum.IntersectsSphere(item->center, item->radius))
                continue;
            k.kept = true;
            ++keptCount_;
            staticItems_.push_back(item);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, staticFbo_);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(staticItems_);
        staticKey_ = lightViewProjection_;
        staticValid_ = true;
        ++stats_.shadowMapsKept;
        // The kept depth has changed everywhere, so the whole map is copied this time and not just
        // last pass's boxes.
        looseRects_.clear();
        looseRects_.push_back({0, 0, shadowSize_, shadowSize_});
        // Tidy what has not been seen for a while (renderers gone or hidden).
        if (casters_.size() > 2 * batchItems_.size() + 64)
            for (auto it = casters_.begin(); it != casters_.end();)
                it = shadowFrames_ - it->second.seenAt > 600 ? casters_.erase(it) : std::next(it);
    }
    // Back to the kept depth where the moving casters were drawn last frame, then draw them.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, staticFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
    for (const auto& r : looseRects_)
        glBlitFramebuffer(r[0], r[1], r[2], r[3], r[0], r[1], r[2], r[3], GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    looseItems_.clear();
    for (size_t i = 0; i < batchItems_.size(); ++i)
        if (!batchCasters_[i]->kept &&
            frustum.IntersectsSphere(batchItems_[i]->center, batchItems_[i]->radius))
            looseItems_.push_back(batchItems_[i]);
    looseRects_.clear();
    for (const RenderItem* item : looseItems_) {
        // The caster's bounding sphere in texels, a few texels wider for the slope offset.
        Vector4 p = lightViewProjection_ * Vector4(item->center, 1);
        // The projection is orthographic, so w is 1 and no division is needed to go from -1..1 to
        // texels.
        const float px = (p.x * 0.5f + 0.5f) * float(shadowSize_),
                    py = (p.y * 0.5f + 0.5f) * float(shadowSize_);
        // On a 2048 map with half = 45, a sphere of radius 2 in the middle has px = 1024 and pr =
        // 45.5 + 3 = 48.5, giving texels 975 to 1073.
        const float pr = item->radius / (2 * half) * float(shadowSize_) + 3;
        std::array<int, 4> r = {std::max(0, int(std::floor(px - pr))), std::max(0, int(std::floor(py - pr))),
                                std::min(shadowSize_, int(std::ceil(px + pr))),
                                std::min(shadowSize_, int(std::ceil(py + pr)))};
        // A box that is empty after clamping lies outside the map, so there is nothing to restore
        // there.
        if (r[2] <= r[0] || r[3] <= r[1]) continue;
        // Overlapping boxes join, so a truck's parts restore as one box.
        bool joined = false;
        for (auto& o : looseRects_)
            if (r[0] <= o[2] && o[0] <= r[2] && r[1] <= o[3] && o[1] <= r[3]) {
                // Joining stops at the first box touched, so the list can still hold overlapping
                // boxes. Their shared texels are then copied twice, to the same result.
                o = {std::min(o[0], r[0]), std::min(o[1], r[1]), std::max(o[2], r[2]), std::max(o[3], r[3])};
                joined = true;
                break;
            }
        if (!joined) looseRects_.push_back(r);
    }
    stats_.shadowCasters = int(looseItems_.size());
    DrawCasters(looseItems_);
    // The offset would otherwise also shift the depths of the camera passes that follow.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

bool Renderer::CastsShadow(const RenderItem& item) {
    if (!item.renderer->castShadows) return false;
    const Material* m = item.renderer->SharedMaterial();
    return !m || (m->shader != ShaderKind::Transparent && m->shader != ShaderKind::SkyGradient);
}

// Depth only: every part of a shape at once, one instanced draw per shape.
void Renderer::DrawCasters(std::vector<const RenderItem*>& items) {
    // Sorting brings equal meshes together and must come before the upload, which fixes the
    // instance order. It reorders the caller's list.
    std::sort(items.begin(), items.end(),
              [](const RenderItem* a, const RenderItem* b) { return a->mesh->id < b->mesh->id; });
    UploadInstances(items);
    for (size_t i = 0; i < items.size();) {
        size_t j = i;
        while (j < items.size() && items[j]->mesh == items[i]->mesh) ++j;
        gpuMeshes_.Bind(*items[i]->mesh);
        BindInstances(i);
        // Takes the vertex count as the number of indices, so it relies on a mesh having one index
        // per vertex.
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(items[i]->mesh->data.vertices.size()), GL_UNSIGNED_INT,
                                nullptr, GLsizei(j - i));
        i = j;
    }
}

// Draws one view into the framebuffer the caller has bound. An overlay pass draws surfaces alone
// over the existing colours, since sky, particles and rain are already in the picture beneath.
void Renderer::DrawCamera(ViewDrawList& view, int x, int y, int w, int h, bool shadows, float time,
                          bool overlay) {
    Camera& cam = *view.camera;
    ++stats_.cameras;
    stats_.culled += view.culled;
    glViewport(x, y, w, h);
    // glClear ignores the viewport, so the scissor keeps it from wiping other cameras' parts of
    // the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    Material* sky = cam.clearFlags == CameraClearFlags::Skybox && !overlay ? view.sky : nullptr;
    if (overlay) {
        view.rain = nullptr;
        glClear(GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Skybox || cam.clearFlags == CameraClearFlags::SolidColor) {
        Color bg = cam.backgroundColor;
        // With a sky, the horizon colour replaces the camera's background as the clear colour.
        if (sky) bg = sky->GetColor("_HorizonColor", kHorizon);
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a fragment at the far plane pass against the cleared depth of 1.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawSurfaces(view.opaque, view, shadows, false);
    // Drawn after the opaque surfaces with the depth test still on, so pixels they cover can
    // reject the sky.
    if (sky) DrawSky(view, *sky);
    if (!view.transparent.empty()) {
        glEnable(GL_BLEND);
        // Alpha gets its own factors, adding coverage: 0.5 over an opaque 1 gives 0.5 + 1 * 0.5 =
        // 1, so the target does not turn see-through.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones but do not write depth, so one does
        // not cut out another behind it.
        glDepthMask(GL_FALSE);
        DrawSurfaces(view.transparent, view, shadows, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    if (!particleSystems_.empty() && !overlay) DrawParticles(view);
    if (view.rain) DrawRain(*view.rain, x, y, w, h, time);
}

void Renderer::DrawParticles(const ViewDrawList& view) {
    // A white particle takes the ambient light and part of the sun: dust at night stays dim.
    const SceneLighting& lighting = RenderSettings::Current();
    const Light* sun = queue_.Sun();
    // Particles get one flat light without direction: an ambient of 0.2 and a white sun of
    // intensity 1 give 0.2 + 0.6 = 0.8. The cap of 1.1 below keeps strong light from washing them
    // out.
    Vector3 light = Rgb(lighting.ambientEquatorColor) * std::max(lighting.ambientIntensity, 0.f);
    if (sun) light += Rgb(sun->color) * std::max(sun->intensity, 0.f) * 0.6f;
    light = glm::min(light, Vector3(1.1f));
    stats_.drawCalls += particles_.Draw(particleSystems_, view.view, view.projection, light);
}

// Builds the program for a set of features once and returns it from the map afterwards. The slot
// is stored before building, so a failed set is remembered and not compiled again; later calls
// return null and leave error empty.
Renderer::SurfaceProgram* Renderer::MakeSurface(unsigned features, std::string& error) {
    auto& slot = surfaces_[features];
    if (slot) return slot->ok ? slot.get() : nullptr;
    slot = std::make_unique<SurfaceProgram>();
    if (!slot->program.Build(target_, ShaderSource::Surface(), error, ShaderSource::SurfaceDefines(features)))
        return nullptr;
    GlProgram& p = slot->program;
    // Sampler units are part of a program's state and stay set, so they are given once here. The
    // program has to be in use for that.
    p.Use();
    p.Set("uTexture", 0);
    p.Set("uShadowMap", 1);
    p.Set("uSteepTexture", 2);
    p.Set("uHighTexture", 3);
    p.Set("uPaint1Texture", 4);
    p.Set("uPaint2Texture", 5);
    slot->ok = true;
    return slot.get();
}

// Makes the program current and sends the pass values on its first use in a pass. DrawSurfaces
// must have filled pass_ and raised passes_ before this.
Renderer::SurfaceProgram* Renderer::UseSurface(unsigned features) {
    std::string error;
    SurfaceProgram* slot = MakeSurface(features, error);
    if (!slot) {
        // Once per combination: a failed one stays in the map as failed.
        if (!error.empty())
            Log::Error("Renderer: surface program " + std::to_string(features) + ": " + error);
        return nullptr;
    }
    GlProgram& p = slot->program;
    p.Use();
    if (slot->pass == passes_) return slot;
    // First use in this pass: the view's and the sun's values.
    slot->pass = passes_;
    // A value that no mask of picked lights takes, so the first draw with local lights in this
    // pass sends them.
    slot->localLights = ~0u;
    p.Set("uViewProjection", pass_.viewProjection);
    p.Set("uCameraPos", pass_.cameraPos);
    p.Set("uLightDir", pass_.lightDir);
    p.Set("uLightColor", pass_.lightColor);
    p.Set("uAmbientSky", pass_.ambientSky);
    p.Set("uAmbientEquator", pass_.ambientEquator);
    p.Set("uAmbientGround", pass_.ambientGround);
    p.Set("uFogColor", pass_.fogColor);
    p.Set("uFogParams", pass_.fogParams);
    p.Set("uShadowTexel", 1.f / float(std::max(shadowSize_, 1)));
    p.Set("uLightViewProjection", lightViewProjection_);
    return slot;
}

void Renderer::DrawSurfaces(const std::vector<DrawCall>& calls, const ViewDrawList& view, bool shadows,
                            bool transparent) {
    if (calls.empty()) return;
    const SceneLighting& lighting = RenderSettings::Current();
    Light* sun = queue_.Sun();
    // Marks the values held by all surface programs as out of date, so each gets the new ones when
    // next used.
    ++passes_;
    pass_.viewProjection = view.projection * view.view;
    pass_.cameraPos = view.position;
    // Without a sun the direction is just a valid vector; the black colour removes its light.
    pass_.lightDir = sun ? sun->Direction() : Vector3(0, -1, 0);
    pass_.lightColor = sun ? Rgb(sun->color) * std::max(sun->intensity, 0.f) : Vector3(0);
    float ai = std::max(lighting.ambientIntensity, 0.f);
    pass_.ambientSky = Rgb(lighting.ambientSkyColor) * ai;
    pass_.ambientEquator = Rgb(lighting.ambientEquatorColor) * ai;
    pass_.ambientGround = Rgb(lighting.ambientGroundColor) * ai;
    pass_.fogColor = Rgb(lighting.fogColor);
    pass_.fogParams = Vector3(lighting.fogStartDistance, lighting.fogEndDistance, lighting.fogDensity);
    unsigned fog = 0;
    if (lighting.fog && (!view.camera || view.camera->fog)) {
        fog = lighting.fogMode == FogMode::Linear        ? SurfaceFeature::FogLinear
              : lighting.fogMode == FogMode::Exponential ? SurfaceFeature::FogExp
                                                         : SurfaceFeature::FogExp2;
    }
    const unsigned shadowKind =
        QualitySettings::InEffect().softShadows ? SurfaceFeature::ShadowFiltered : SurfaceFeature::ShadowHard;
    // Must come before the loop, as the light masks there are positions in the list this fills.
    PickLocalLights(view);
    // Unit 1 is what MakeSurface gave the shadow sampler. Unit 0 is made active again because the
    // material's texture is bound to the active unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);

    // Uploaded in the order of the calls, so that call i is instance i and a run from i to j is
    // one stretch of the buffer.
    batchItems_.clear();
    for (const DrawCall& d : calls) batchItems_.push_back(d.item);
    UploadInstances(batchItems_);

    const Material* current = reinterpret_cast<const Material*>(1);  // nothing set yet
    GlProgram* program = nullptr;
    static const Material kMissing(ShaderKind::Lit, Color(1, 0, 1, 1));  // shows up, on purpose
    for (size_t i = 0; i < calls.size();) {
        const DrawCall& d = calls[i];
        // Runs of the same material, shape, part and shadow flag go in one instanced draw, whose
        // instances draw in order (transparent ones stay far to near).
        size_t j = i + 1;
        while (j < calls.size() && calls[j].material == d.material && calls[j].item->mesh == d.item->mesh &&
               calls[j].subMesh == d.subMesh &&
               calls[j].item->renderer->receiveShadows == d.item->renderer->receiveShadows)
            ++j;
        const Material* m = d.material ? d.material : &kMissing;
        const bool lit = m->shader == ShaderKind::Lit || m->shader == ShaderKind::Transparent;
        unsigned features = fog;
        if (lit) features |= SurfaceFeature::Lit;
        if (!m->texture.empty()) features |= SurfaceFeature::Textured;
        if (d.item->mesh->data.smooth) features |= SurfaceFeature::Smooth;
        if (lit && shadows && d.item->renderer->receiveShadows) features |= shadowKind;
        // The whole run shares one mask: a light reaching one of ten instances is worked out for
        // all ten.
        const unsigned reaching = lit ? LightsReaching(&d, &calls[0] + j) : 0;
        // The variant depends on how many lights there are, not which: a mask of 101 asks for the
        // two-light program.
        features |= SurfaceFeature::LocalLightCount(unsigned(std::popcount(reaching)));
        if (lit && m->shader == ShaderKind::Lit && m->BlendsGround())
            features |= GroundBlendShows(*m, &d, &calls[0] + j);
        SurfaceProgram* slot = UseSurface(features);
        // A run whose program failed to build is left out and the rest of the frame goes on.
        if (!slot) {
            i = j;
            continue;
        }
        GlProgram* next = &slot->program;
        // Masks 011 and 101 use the same two-light program, so the mask is compared as well and
        // the lights are sent again when it differs.
        if (reaching && slot->localLights != reaching) SetLocalLights(*slot, reaching);
        if (m != current) {
            ++stats_.materialChanges;
            glBindTexture(GL_TEXTURE_2D, textures_.Get(m->texture).id);
        }
        // Uniforms belong to a program, so a change of program needs the material's values again
        // even when the material is the same.
        if (m != current || next != program) {
            current = m;
            program = next;
            Color c = m->shader == ShaderKind::SkyGradient ? m->GetColor("_SkyTint", kSkyTint) : m->color();
            // Opaque surfaces write full alpha whatever the material's colour says.
            if (!transparent) c.a = 1;
            program->Set("uColor", c.ToVec4());
            program->Set("uTiling", m->tiling);
            if (features & (SurfaceFeature::Ground | SurfaceFeature::Paint)) SetGround(*program, *m);
        }
        // The mesh comes first, since BindInstances writes into the vertex array that is bound.
        gpuMeshes_.Bind(*d.item->mesh);
        BindInstances(i);
        // A part is a range of the mesh's indices, and GL takes its start in bytes: a first index
        // of 36 becomes 144.
        const SubMesh& sm = d.item->mesh->data.subMeshes[size_t(d.subMesh)];
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sm.count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(size_t(sm.first) * sizeof(std::uint32_t)),
                                GLsizei(j - i));
        ++stats_.drawCalls;
        stats_.triangles += size_t(sm.count / 3) * (j - i);
        i = j;
    }
}

// The lights whose reach comes nearest the camera; the rest are left out this view.
void Renderer::PickLocalLights(const ViewDrawList& view) {
    localPick_.clear();
    for (Light* l : queue_.LocalLights()) {
        if (l->intensity <= 0 || l->range <= 0) continue;
        // The distance to the edge of the light's reach, negative inside it. A light 50 away with
        // range 45 scores 5 and goes before one 30 away with range 10, which scores 20.
        const float gap = glm::length(l->transform().Position() - view.position) - l->range;
        localPick_.emplace_back(gap, l);
    }
    const size_t n = std::min(localPick_.size(), size_t(kMaxLocalLights));
    // Sorts just the nearest n to the front, which is all that is kept.
    std::partial_sort(localPick_.begin(), localPick_.begin() + std::ptrdiff_t(n), localPick_.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    localPick_.resize(n);
}

// Which of the picked lights can reach one of these draws (bit i: localPick_[i]): each light's
// reach (a cone for a spot light) against each instance's bounding sphere. Pixels out of every
// light's reach would only work out nothing per light, so those draws leave the lights out.
unsigned Renderer::LightsReaching(const DrawCall* first, const DrawCall* end) const {
    unsigned mask = 0;
    const unsigned all = (1u << localPick_.size()) - 1;
    for (size_t i = 0; i < localPick_.size(); ++i) {
        const Light& l = *localPick_[i].second;
        const Vector3 apex = l.transform().Position(), axis = l.Direction();
        // The clamp keeps the half angle between 0.5 and 89.5 degrees, so the cosine stays
        // positive and the cone does not fold over.
        const float half = 0.5f * std::clamp(l.spotAngle, 1.f, 179.f) * math::kDeg2Rad;
        const float cosHalf = std::cos(half), sinHalf = std::sin(half);
        // One draw in reach is enough, so the scan for this light ends there.
        for (const DrawCall* d = first; d != end && !(mask & (1u << i)); ++d) {
            const Vector3 v = d->item->center - apex;
            const float r = d->item->radius, dist = glm::length(v);
            if (dist > l.range + r) continue;
            // When the light sits inside the sphere it reaches the instance whatever the cone's
            // direction, so the cone test is skipped.
            if (l.type == LightType::Spot && dist > r) {
                // The sphere's distance from the cone's side (negative inside it).
                const float along = glm::dot(v, axis);
                const float across = std::sqrt(std::max(dist * dist - along * along, 0.f));
                // For a half angle of 30 degrees and a sphere 10 along and 8 across, this is 0.866
                // * 8 - 0.5 * 10 = 1.93: a radius of 1 is missed, a radius of 2 is reached.
                if (cosHalf * across - sinHalf * along > r) continue;
            }
            mask |= 1u << i;
        }
        if (mask == all) break;
    }
    return mask;
}

// Packs the chosen lights into the first uniform slots without gaps, as the shader variant knows
// just their number: mask 101 puts pick 0 in slot 0 and pick 2 in slot 1. The program must be in
// use.
void Renderer::SetLocalLights(SurfaceProgram& slot, unsigned lights) {
    GlProgram& p = slot.program;
    slot.localLights = lights;
    static const char* const kPos[kMaxLocalLights] = {"uLocalPos[0]", "uLocalPos[1]", "uLocalPos[2]",
                                                      "uLocalPos[3]"};
    static const char* const kDir[kMaxLocalLights] = {"uLocalDir[0]", "uLocalDir[1]", "uLocalDir[2]",
                                                      "uLocalDir[3]"};
    static const char* const kColor[kMaxLocalLights] = {"uLocalColor[0]", "uLocalColor[1]", "uLocalColor[2]",
                                                        "uLocalColor[3]"};
    int n = 0;
    for (size_t i = 0; i < localPick_.size(); ++i) {
        if (!(lights & (1u << i))) continue;
        const Light& l = *localPick_[i].second;
        // The cosine at the cone's edge. Other lights get -2, below any cosine, so a comparison
        // with it excludes no direction.
        const float edge = l.type == LightType::Spot
                               ? std::cos(0.5f * std::clamp(l.spotAngle, 1.f, 179.f) * math::kDeg2Rad)
                               : -2.f;
        p.Set(kPos[n], Vector4(l.transform().Position(), l.range));
        p.Set(kDir[n], Vector4(l.Direction(), edge));
        p.Set(kColor[n], Rgb(l.color) * std::min(l.intensity, 8.f));
        ++n;
    }
}

Renderer::SkyBake::~SkyBake() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (cube) glDeleteTextures(1, &cube);
}

// Renders the sky's colours and clouds into a cube map kept per material, and does so again when
// one of the key's values changes. Rotation, exposure, sun, stars and fog are set in DrawSky and
// need no new bake.
unsigned Renderer::BakedSky(const Material& sky) {
    Color tint = sky.GetColor("_SkyTint", kSkyTint), horizon = sky.GetColor("_HorizonColor", kHorizon),
          ground = sky.GetColor("_GroundColor", kGround),
          cloud = sky.GetColor("_CloudColor", Color(1, 1, 1, 0.85f));
    float cover = std::clamp(sky.GetFloat("_CloudCover", 0.35f), 0.f, 1.f);
    const std::array<float, 14> key = {tint.r,   tint.g,   tint.b,  horizon.r, horizon.g, horizon.b, ground.r,
                                       ground.g, ground.b, cloud.r, cloud.g,   cloud.b,   cloud.a,   cover};
    auto& slot = skies_[&sky];
    if (!slot) slot = std::make_unique<SkyBake>();
    if (slot->cube && slot->key == key) return slot->cube;
    const int size = 128;
    if (!slot->cube) {
        glGenTextures(1, &slot->cube);
        glBindTexture(GL_TEXTURE_CUBE_MAP, slot->cube);
        // All six faces need storage of the same size, or the cube map is incomplete and cannot be
        // sampled.
        for (int f = 0; f < 6; ++f)
            glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), 0, GL_RGBA8, size, size, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        // There are no mipmaps, so the default minifying filter, which expects them, has to be
        // replaced.
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &slot->fbo);
    }
    // This runs in the middle of a camera's drawing, so its framebuffer and viewport are saved
    // here and put back after the bake.
    GLint previous = 0, viewport[4];
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glBindFramebuffer(GL_FRAMEBUFFER, slot->fbo);
    glViewport(0, 0, size, size);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    skyBake_.Use();
    skyBake_.Set("uSkyTint", Rgb(tint));
    skyBake_.Set("uHorizon", Rgb(horizon));
    skyBake_.Set("uGround", Rgb(ground));
    skyBake_.Set("uCloudColor", cloud.ToVec4());
    skyBake_.Set("uCloudCover", cover);
    // Each face's pixel (x, y) in -1..1 to its direction, as cube map lookups expect.
    const glm::mat3 faces[6] = {
        {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}},   // +X
        {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},   // -X
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},     // +Y
        {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},   // -Y
        {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},    // +Z
        {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  // -Z
    };
    glBindVertexArray(emptyVao_);
    for (int f = 0; f < 6; ++f) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                               GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f), slot->cube, 0);
        // The third column is the face's centre direction: on +X the pixel (1, 0) goes to (0, 0,
        // -1) + (1, 0, 0) = (1, 0, -1).
        skyBake_.Set("uFace", faces[f]);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // Culling is left off here; DrawSky turns it off for its own draw and on again afterwards.
    glEnable(GL_DEPTH_TEST);
    slot->key = std::move(key);
    return slot->cube;
}

void Renderer::DrawSky(const ViewDrawList& view, Material& sky) {
    Light* sun = queue_.Sun();
    const SceneLighting& lighting = RenderSettings::Current();
    // Fetched first, because a bake switches program, texture and vertex array, which would undo
    // the settings below.
    unsigned map = BakedSky(sky);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    // Takes a screen position back to the world, so one triangle over the whole view can find the
    // direction to look up.
    sky_.Set("uInverseViewProjection", glm::inverse(view.projection * view.view));
    sky_.Set("uCameraPos", view.position);
    sky_.Set("uSkyMap", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, map);
    sky_.Set("uExposure", sky.GetFloat("_Exposure", 1));
    float turn = sky.GetFloat("_Rotation", 0) * math::kDeg2Rad;
    // The turn is sent as cosine and sine, worked out once per draw: 90 degrees gives (0, 1).
    sky_.Set("uRotation", Vector2(std::cos(turn), std::sin(turn)));
    // A light's direction points away from it, so the direction towards the sun is its negative.
    // Without a sun, the black colour and zero size below leave none to show.
    sky_.Set("uSunDir", sun ? -sun->Direction() : Vector3(0, 1, 0));
    sky_.Set("uSunColor", sun ? Rgb(sky.GetColor("_SunColor", sun->color)) : Vector3(0));
    sky_.Set("uSunSize", sun ? sky.GetFloat("_SunSize", 0.004f) : 0.f);
    sky_.Set("uStars", std::clamp(sky.GetFloat("_Stars", 0), 0.f, 1.f));
    sky_.Set("uFogMode", lighting.fog ? 1 : 0);
    sky_.Set("uFogColor", Rgb(lighting.fogColor));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
}

// Lays the rain over the finished view as one triangle, limited to the camera's rectangle by the
// viewport DrawCamera set. Depth test and culling are turned on again at the end for the next
// camera.
void Renderer::DrawRain(const RainEffect& rain, int x, int y, int w, int h, float time) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The alpha factors are zero and one, so the target's alpha stays as it was while the colours
    // blend.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    rain_.Use();
    rain_.Set("uResolution", Vector2(float(w), float(h)));
    rain_.Set("uOrigin", Vector2(float(x), float(y)));
    rain_.Set("uTime", time);
    rain_.Set("uIntensity", std::clamp(rain.intensity, 0.f, 1.f));
    rain_.Set("uSpeed", std::clamp(rain.speed, 0.1f, 10.f));
    rain_.Set("uAngle", std::clamp(rain.angle, -45.f, 45.f) * math::kDeg2Rad);
    rain_.Set("uTint", rain.tint.ToVec4());
    rain_.Set("uDarken", std::clamp(rain.darken, 0.f, 1.f));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
}

// Reads the target back as RGBA bytes, four per pixel, and waits for the drawing into it to
// finish. It leaves the target bound for reading.
RgbaImage Renderer::ReadPixels(const FrameTarget& target) {
    RgbaImage img;
    img.width = target.width;
    img.height = target.height;
    img.pixels.resize(size_t(target.width) * size_t(target.height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    // Rows follow each other without padding, matching the width * 4 bytes per row reserved above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    // GL delivers the bottom row first; the flip puts the top row first.
    img.FlipVertically();
    return img;
}

}  // namespace eng::gl
