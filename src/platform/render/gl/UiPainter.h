#pragma once
// Draws the interface over the 3D image: coloured or textured quads (with horizontal,
// vertical and radial fills done in the shader), texts, and clipping rectangles (GUI groups).
// Everything is in screen pixels with the origin at the top left. Quads are collected and
// drawn in as few batches as the texture and clip changes allow, in submission order.
//
// The quads are painted into screen-sized textures kept between frames and laid over the
// image in one draw each; a texture is repainted only in the 32-pixel tiles whose quads changed
// (anything that reaches the vertices, the texture or its content, the clip, the order). Quads
// showing a render target (the minimap) or marked live (a pulsing focus ring) are drawn
// straight onto the image every frame, between the kept layers under and over them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/GlStreamBuffer.h"
#include "platform/render/gl/GlTextureCache.h"
#include "platform/render/gl/TextCache.h"
#include "platform/ui/Text.h"

namespace eng::gl {

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;  // top left corner and size, pixels
};

enum class UiFillMethod { None, Horizontal, Vertical, Radial360 };

struct UiFill {
    UiFillMethod method = UiFillMethod::None;
    float amount = 1;  // 0..1
    int origin = 0;    // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2
                       // top, 3 left
    bool clockwise = true;
};

// A quad's skin, in pixels: rounded corners, a border inside the edge and a vertical shade.
struct UiShape {
    float radius = 0;
    float outline = 0;
    Color outlineColor{0, 0, 0, 0};
    float gradient = 0;  // -1..1: top lighter (> 0) or darker (< 0) than the bottom
    bool Plain() const { return radius <= 0 && outline <= 0 && gradient == 0; }
};

class UiPainter {
  public:
    UiPainter();
    UiPainter(const UiPainter&) = delete;
    ~UiPainter();

    bool Init(GlslTarget target, GlTextureCache& textures, std::string& error);
    void Begin(int screenWidth, int screenHeight);
    // corners: top left, top right, bottom right, bottom left (pixels).
    void DrawQuad(const Vector2 corners[4], const Color& color, const std::string& texture = "",
                  const UiFill& fill = {}, Vector4 uv = {0, 0, 1, 1}, const UiShape& shape = {});
    void DrawImage(const PixelRect& r, const Color& color, const std::string& texture = "",
                   const UiFill& fill = {}, float rotationDegrees = 0);
    void DrawText(const std::string& text, const PixelRect& r, const Color& color, int pixelSize,
                  TextAnchor anchor = TextAnchor::MiddleCenter, const std::string& font = "",
                  bool wrap = true, float rotationDegrees = 0);
    GlTexture Texture(const std::string& name) { return textures_->Get(name); }
    // Clipping: later draws are cut to the intersection of every pushed rectangle.
    void PushClip(const PixelRect& r);
    void PopClip();
    // Quads added while live are drawn afresh every frame, never kept (they change each frame).
    void SetLive(bool live) { live_ = live; }
    void End();

    TextCache& Texts() { return texts_; }
    int Batches() const { return batches_; }
    // Off: every quad is drawn straight onto the image each frame (the plain path, to compare).
    void SetCaching(bool on) { caching_ = on; }
    // How often a kept layer was repainted (in some of its tiles), since the start.
    std::uint64_t Repaints() const { return repaints_; }
    // The pixels repainted into kept layers by the last End.
    size_t RepaintedPixels() const { return repaintedPixels_; }

  private:
    struct Vertex {
        float x, y, u, v, r, g, b, a, lx, ly, fm, fa, fo, fc;
        float sw = 0, sh = 0, radius = 0, outline = 0;  // the quad's size in pixels and its skin
        float or_ = 0, og = 0, ob = 0, oa = 0, gradient = 0;
    };
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, top left origin, x1 and y1 past the end
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    struct Batch {
        unsigned texture = 0;
        bool alphaOnly = false;
        bool clip = false;
        bool live = false;
        int scissor[4] = {0, 0, 0, 0};
        size_t first = 0, count = 0;
        Box bounds;  // of its quads, clip applied
    };
    struct Quad {
        std::uint64_t hash;
        Box box;
    };
    // A kept layer: its texture and the tiles' fingerprints it was painted from.
    struct Layer {
        GlRenderTarget target;
        std::vector<std::uint64_t> tiles, next;
        bool valid = false;
    };
    static constexpr int kTile = 32;
    static constexpr size_t kMaxLayers = 3;
    void Add(const Vector2 corners[4], const Color& c, const GlTexture& texture, bool alphaOnly,
             const UiFill& fill, Vector4 uv, const UiShape& shape = {});
    // A run of batches drawn together: through a kept layer, or straight onto the screen.
    struct Segment {
        size_t first, end;  // batches
        Layer* layer = nullptr;
        size_t rectFirst = 0, rectEnd = 0;    // the boxes of the layer to repaint, in rects_
        size_t compFirst = 0, compCount = 0;  // vertices laying the layer over the screen
    };
    void Draw(const Batch& b, const Box* within);
    void Plan(Segment& s);
    void SetBlend(bool premultiplied);

    GlProgram program_, layerProgram_;
    GlTextureCache* textures_ = nullptr;
    TextCache texts_;
    bool textsOk_ = false;
    GlStreamBuffer buffer_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> list_;
    std::vector<Quad> quads_;
    std::vector<PixelRect> clips_;
    std::array<std::unique_ptr<Layer>, kMaxLayers> layers_;
    std::vector<Box> rects_;
    std::vector<Segment> segments_;
    int width_ = 1, height_ = 1, tilesX_ = 1, tilesY_ = 1;
    int batches_ = 0;
    int alphaOnly_ = -1;
    bool live_ = false;
    bool caching_ = true;
    std::uint64_t repaints_ = 0;
    size_t repaintedPixels_ = 0;
};

}  // namespace eng::gl
