/*
 * Collects a frame's interface quads in memory and draws them together. After Init, each frame
 * runs from Begin through the draw calls to End. Images and texts both become four corners handed
 * to Add, which appends six vertices and extends or opens a batch; End uploads the vertices and
 * issues one draw call per batch. Clips are read when a quad is added, so they must be pushed
 * before it. Depth testing is off, so later quads cover earlier ones.
 */
#include "platform/render/gl/UiPainter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"

namespace eng::gl {

UiPainter::~UiPainter() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// A shader that does not build fails Init, while missing fonts are only logged and turn DrawText
// into a no-op. The painter keeps a pointer to the texture cache, which must outlive its use here.
bool UiPainter::Init(GlslTarget target, GlTextureCache& textures, std::string& error) {
    textures_ = &textures;
    if (!program_.Build(target, ShaderSource::Ui(), error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this comes before
    // the attributes.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    // An attribute reads n consecutive floats from the named field on, so the order of fields in
    // Vertex matters, and the indices must match the shader's input locations.
    auto attrib = [&](GLuint index, GLint n, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attrib(0, 2, offsetof(Vertex, x));
    attrib(1, 2, offsetof(Vertex, u));
    attrib(2, 4, offsetof(Vertex, r));
    attrib(3, 2, offsetof(Vertex, lx));
    attrib(4, 4, offsetof(Vertex, fm));
    attrib(5, 4, offsetof(Vertex, sw));
    attrib(6, 4, offsetof(Vertex, or_));
    attrib(7, 1, offsetof(Vertex, gradient));
    glBindVertexArray(0);
    std::string fontError;
    textsOk_ = texts_.Init(fontError);
    if (!textsOk_) Log::Error("interface texts: " + fontError + "; texts are not drawn");
    return true;
}

// The minimum of 1 keeps zero out of uScreen when the window has no area.
void UiPainter::Begin(int w, int h) {
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    vertices_.clear();
    list_.clear();
    clips_.clear();
    batches_ = 0;
}

// Stores the intersection with the clip below, so the top of the stack alone is the effective
// clip: 0..100 and 60..140 give 60..100. Disjoint rectangles give size 0, which is still pushed so
// that pops stay paired and makes Add drop its quads.
void UiPainter::PushClip(const PixelRect& r) {
    PixelRect c = r;
    if (!clips_.empty()) {
        const PixelRect& o = clips_.back();
        float x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
        float x1 = std::min(c.x + c.width, o.x + o.width), y1 = std::min(c.y + c.height, o.y + o.height);
        c = {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
    }
    clips_.push_back(c);
}

void UiPainter::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Corners run top left, top right, bottom right, bottom left on the unrotated quad.
void UiPainter::Add(const Vector2 corners[4], const Color& c, unsigned texture, bool alphaOnly,
                    const UiFill& fill, Vector4 uv, const UiShape& shape) {
    bool clip = !clips_.empty();
    int sc[4] = {0, 0, 0, 0};
    if (clip) {
        const PixelRect& r = clips_.back();
        if (r.width <= 0 || r.height <= 0) return;
        // Scissor boxes count from the bottom left.
        sc[0] = int(std::floor(r.x));
        // In a window 600 high, a clip at y 100 and 50 high starts at 600 - 150 = 450.
        sc[1] = int(std::floor(float(height_) - (r.y + r.height)));
        sc[2] = int(std::ceil(r.width));
        sc[3] = int(std::ceil(r.height));
    }
    // Only the last batch is compared, which keeps the paint order: textures A, A, B make two
    // batches, but A, B, A make three. Without a clip the box stays all zero and compares equal.
    bool same = !list_.empty() && list_.back().texture == texture && list_.back().alphaOnly == alphaOnly &&
                list_.back().clip == clip && std::equal(sc, sc + 4, list_.back().scissor);
    if (!same) {
        Batch b;
        b.texture = texture;
        b.alphaOnly = alphaOnly;
        b.clip = clip;
        std::copy(sc, sc + 4, b.scissor);
        b.first = vertices_.size();
        list_.push_back(b);
    }
    float fm = float(int(fill.method)), fa = std::clamp(fill.amount, 0.f, 1.f), fo = float(fill.origin),
          fc = fill.clockwise ? 1.f : 0.f;
    // uv: u0, v0 (top left), u1, v1 (bottom right). local: 0..1 with y up.
    Vertex v[4] = {
        {corners[0].x, corners[0].y, uv.x, uv.y, c.r, c.g, c.b, c.a, 0, 1, fm, fa, fo, fc},
        {corners[1].x, corners[1].y, uv.z, uv.y, c.r, c.g, c.b, c.a, 1, 1, fm, fa, fo, fc},
        {corners[2].x, corners[2].y, uv.z, uv.w, c.r, c.g, c.b, c.a, 1, 0, fm, fa, fo, fc},
        {corners[3].x, corners[3].y, uv.x, uv.w, c.r, c.g, c.b, c.a, 0, 0, fm, fa, fo, fc},
    };
    // Measured along the edges, so a rotated quad keeps its true width and height in pixels.
    const float sw = glm::length(corners[1] - corners[0]), sh = glm::length(corners[3] - corners[0]);
    // All four corners get the same shape values, so interpolation leaves them constant across the
    // quad.
    for (Vertex& x : v) {
        x.sw = sw;
        x.sh = sh;
        x.radius = std::max(shape.radius, 0.f);
        x.outline = std::max(shape.outline, 0.f);
        x.or_ = shape.outlineColor.r;
        x.og = shape.outlineColor.g;
        x.ob = shape.outlineColor.b;
        x.oa = shape.outlineColor.a;
        x.gradient = std::clamp(shape.gradient, -1.f, 1.f);
    }
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) vertices_.push_back(v[i]);
    list_.back().count += 6;
}

void UiPainter::DrawQuad(const Vector2 corners[4], const Color& color, const std::string& texture,
                         const UiFill& fill, Vector4 uv, const UiShape& shape) {
    // A clear fill may still carry a border (a ring is a clear circle with an outline).
    if (color.a <= 0 && (shape.outline <= 0 || shape.outlineColor.a <= 0)) return;
    GlTexture t = textures_->Get(texture);
    // Mirrors v for part of a texture as well: 0.25 to 0.5 becomes 0.75 to 0.5.
    if (t.flipY) uv = {uv.x, 1 - uv.y, uv.z, 1 - uv.w};
    Add(corners, color, t.id, false, fill, uv, shape);
}

static void Corners(const PixelRect& r, float rotationDegrees, Vector2 out[4]) {
    out[0] = {r.x, r.y};
    out[1] = {r.x + r.width, r.y};
    out[2] = {r.x + r.width, r.y + r.height};
    out[3] = {r.x, r.y + r.height};
    if (rotationDegrees == 0) return;
    // Screen y points down, so a positive (counter-clockwise) angle turns the other way here.
    Vector2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // For 90 degrees cs is 0 and sn is -1, so an offset of (1, 0) becomes (0, -1), which is up on
    // the screen.
    float a = -rotationDegrees * math::kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    for (int i = 0; i < 4; ++i) {
        Vector2 d = out[i] - c;
        out[i] = c + Vector2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
    }
}

void UiPainter::DrawImage(const PixelRect& r, const Color& color, const std::string& texture,
                          const UiFill& fill, float rotationDegrees) {
    Vector2 corners[4];
    Corners(r, rotationDegrees, corners);
    DrawQuad(corners, color, texture, fill);
}

void UiPainter::DrawText(const std::string& text, const PixelRect& r, const Color& color, int pixelSize,
                         TextAnchor anchor, const std::string& font, bool wrap, float rotationDegrees) {
    if (!textsOk_ || text.empty() || color.a <= 0) return;
    const int a = int(anchor);
    // A width of 0 would mean no wrapping to Get, so a rectangle narrower than a pixel wraps at 1.
    TextTexture t = texts_.Get(text, pixelSize, font, wrap ? std::max(int(r.width), 1) : 0, a % 3);
    if (!t.id) return;
    // Anchors count row by row: 5 is column 2, row 1, so right and middle. Text 120 wide in a
    // rectangle 200 wide moves by 0, 40 or 80 pixels for columns 0, 1 and 2.
    float col = float(a % 3), row = float(a / 3);
    PixelRect q;
    q.width = float(t.width);
    q.height = float(t.height);
    // Whole-pixel positions keep unrotated text sharp under linear filtering.
    q.x = std::round(r.x + (r.width - q.width) * col * 0.5f);
    q.y = std::round(r.y + (r.height - q.height) * row * 0.5f);
    Vector2 corners[4];
    // Corners would turn the quad about its own centre, so it gets no angle here.
    Corners(q, 0, corners);
    if (rotationDegrees != 0) {
        // Turn the placed text about the centre of its rectangle.
        Vector2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        float ang = -rotationDegrees * math::kDeg2Rad, cs = std::cos(ang), sn = std::sin(ang);
        for (auto& p : corners) {
            Vector2 d = p - c;
            p = c + Vector2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        }
    }
    Add(corners, color, t.id, true, {}, {0, 0, 1, 1});
}

// Texts age even in a frame without quads. Those fetched in this frame are too young to be
// dropped, so the texture names held in the batches stay valid for the drawing below.
void UiPainter::End() {
    texts_.EndFrame();
    if (vertices_.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha gathers coverage: 0.5 over an empty
    // target stores 0.5, where GL_SRC_ALPHA would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width_, height_);
    program_.Use();
    program_.Set("uScreen", Vector2(float(width_), float(height_)));
    program_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    // The buffer never shrinks and at least doubles when it grows, so a slowly growing interface
    // does not reallocate it every frame.
    if (bytes > vboBytes_) {
        vboBytes_ = std::max(bytes, vboBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    // Matches neither 0 nor 1, so the first batch sets the uniform whatever the last frame left in
    // it.
    int alphaOnly = -1;
    for (const Batch& b : list_) {
        if (b.clip) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(b.scissor[0], b.scissor[1], b.scissor[2], b.scissor[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (int(b.alphaOnly) != alphaOnly) {
            alphaOnly = int(b.alphaOnly);
            program_.Set("uAlphaOnly", alphaOnly);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
        ++batches_;
    }
    // A scissor test left on would also limit later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng::gl
