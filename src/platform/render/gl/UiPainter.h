#pragma once
// Draws the interface over the 3D image: coloured or textured quads (with horizontal,
// vertical and radial fills done in the shader), texts, and clipping rectangles (GUI groups).
// Everything is in screen pixels with the origin at the top left. Quads are collected and
// drawn in as few batches as the texture and clip changes allow, in submission order.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/gl/GlProgram.h"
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
    UiPainter() = default;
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
    void End();

    TextCache& Texts() { return texts_; }
    int Batches() const { return batches_; }

  private:
    struct Vertex {
        float x, y, u, v, r, g, b, a, lx, ly, fm, fa, fo, fc;
        float sw = 0, sh = 0, radius = 0, outline = 0;  // the quad's size in pixels and its skin
        float or_ = 0, og = 0, ob = 0, oa = 0, gradient = 0;
    };
    struct Batch {
        unsigned texture = 0;
        bool alphaOnly = false;
        bool clip = false;
        int scissor[4] = {0, 0, 0, 0};
        size_t first = 0, count = 0;
    };
    void Add(const Vector2 corners[4], const Color& c, unsigned texture, bool alphaOnly, const UiFill& fill,
             Vector4 uv, const UiShape& shape = {});

    GlProgram program_;
    GlTextureCache* textures_ = nullptr;
    TextCache texts_;
    bool textsOk_ = false;
    unsigned vao_ = 0, vbo_ = 0;
    size_t vboBytes_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> list_;
    std::vector<PixelRect> clips_;
    int width_ = 1, height_ = 1;
    int batches_ = 0;
};

}  // namespace eng::gl
