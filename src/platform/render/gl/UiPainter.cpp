/*
 * Records a frame's interface quads and draws them at the end, repainting only what changed.
 * Between Begin and End the drawing calls go through Add, which appends vertices, groups them into
 * batches in drawing order and fingerprints each quad. End cuts the batches into runs: one that is
 * not live normally goes to Plan, which compares its tiles with the fingerprints kept from before
 * and picks the rectangles to repaint in that run's layer, while live runs are drawn straight to
 * the bound framebuffer. Layers and their fingerprints outlast the frame; Begin empties the
 * recorded lists.
 */
#include "platform/render/gl/UiPainter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"

namespace eng::gl {

namespace {
// The order counts: folding in A then B generally gives another result than B then A, so a
// fingerprint also reflects what is drawn over what.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h = (h ^ v) + 0x9E3779B97F4A7C15ull;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}
// The last 0 to 7 bytes are padded with zeros: 20 bytes give two full words and one holding the
// remaining four.
std::uint64_t HashWords(std::uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; bytes >= 8; bytes -= 8, p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = Mix(h, w);
    }
    std::uint64_t last = 0;
    std::memcpy(&last, p, bytes);
    return Mix(h, last);
}
}  // namespace

UiPainter::UiPainter() = default;
UiPainter::~UiPainter() = default;

// Keeps a pointer to the texture cache, which must outlive its use here. A shader that fails to
// build is an error; missing fonts are not, and DrawText then returns early while the rest still
// draws.
bool UiPainter::Init(GlslTarget target, GlTextureCache& textures, std::string& error) {
    textures_ = &textures;
    if (!program_.Build(target, ShaderSource::Ui(), error) ||
        !layerProgram_.Build(target, ShaderSource::UiLayer(), error))
        return false;
    buffer_.Init(sizeof(Vertex), {{0, 2, offsetof(Vertex, x)},
                                  {1, 2, offsetof(Vertex, u)},
                                  {2, 4, offsetof(Vertex, r)},
                                  {3, 2, offsetof(Vertex, lx)},
                                  {4, 4, offsetof(Vertex, fm)},
                                  {5, 4, offsetof(Vertex, sw)},
                                  {6, 4, offsetof(Vertex, or_)},
                                  {7, 1, offsetof(Vertex, gradient)}});
    std::string fontError;
    textsOk_ = texts_.Init(fontError);
    if (!textsOk_) Log::Error("interface texts: " + fontError + "; texts are not drawn");
    return true;
}

// Sizes of 0 become 1, since Plan divides by them. Tile counts round up: with tiles of 64, a width
// of 1000 gives 1063 / 64 = 16, the last one partly off the screen.
void UiPainter::Begin(int w, int h) {
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    tilesX_ = (width_ + kTile - 1) / kTile;
    tilesY_ = (height_ + kTile - 1) / kTile;
    vertices_.clear();
    list_.clear();
    quads_.clear();
    clips_.clear();
    batches_ = 0;
    live_ = false;
}

// A nested clip can only shrink the one around it: 80..130 inside 0..100 becomes 80..100.
// Rectangles that do not meet give size 0, still pushed so that each PopClip has its match; Add
// drops quads under it.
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

// Corners run top left, top right, bottom right, bottom left, in pixels with y down. A quad that
// gets through adds exactly six vertices and one entry in quads_; Plan relies on this to match the
// two lists.
void UiPainter::Add(const Vector2 corners[4], const Color& c, const GlTexture& texture, bool alphaOnly,
                    const UiFill& fill, Vector4 uv, const UiShape& shape) {
    bool clip = !clips_.empty();
    int sc[4] = {0, 0, 0, 0};
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        x1 = std::max(x1, corners[i].x);
        y1 = std::max(y1, corners[i].y);
    }
    if (!(x0 <= x1 && y0 <= y1)) return;  // not a number: nothing to draw
    // A pixel of margin: antialiased edges stay inside the quad, but rounding need not. Clamped
    // to the screen before it becomes whole pixels, so that far-off corners cannot overflow.
    auto px = [](float v, float hi) { return int(std::clamp(v, 0.f, hi)); };
    // Half-open: x1 and y1 are the first pixels outside. Corners from 10.3 to 20.2 give 9 to 22,
    // floor less one and ceiling plus one.
    Box box{px(std::floor(x0) - 1, float(width_)), px(std::floor(y0) - 1, float(height_)),
            px(std::ceil(x1) + 1, float(width_)), px(std::ceil(y1) + 1, float(height_))};
    if (clip) {
        const PixelRect& r = clips_.back();
        if (r.width <= 0 || r.height <= 0) return;
        // Scissor boxes count from the bottom left.
        sc[0] = int(std::floor(r.x));
        // On a screen 720 high, a clip at y 100 and 50 high starts at 720 - 150 = 570. The box is
        // then cut by these whole numbers rather than by r, so that it agrees with the pixels the
        // scissor lets through.
        sc[1] = int(std::floor(float(height_) - (r.y + r.height)));
        sc[2] = int(std::ceil(r.width));
        sc[3] = int(std::ceil(r.height));
        box.x0 = std::max(box.x0, sc[0]);
        box.x1 = std::min(box.x1, sc[0] + sc[2]);
        box.y0 = std::max(box.y0, height_ - (sc[1] + sc[3]));
        box.y1 = std::min(box.y1, height_ - sc[1]);
    }
    // What gets past here lies inside the screen, so the tile indices Plan derives from the box
    // stay within its grid.
    if (box.Empty()) return;
    const bool live = live_ || texture.live;
    // Only the last batch can be joined: adding to an earlier one would draw this quad beneath
    // what came between. Live is compared too, since End splits the list where it changes.
    bool same = !list_.empty() && list_.back().texture == texture.id && list_.back().alphaOnly == alphaOnly &&
                list_.back().clip == clip && list_.back().live == live &&
                std::equal(sc, sc + 4, list_.back().scissor);
    if (!same) {
        Batch b;
        b.texture = texture.id;
        b.alphaOnly = alphaOnly;
        b.clip = clip;
        b.live = live;
        std::copy(sc, sc + 4, b.scissor);
        b.first = vertices_.size();
        b.bounds = box;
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
    // Measured along the edges, not from the box, so a 100 by 40 quad keeps those sizes when
    // turned.
    const float sw = glm::length(corners[1] - corners[0]), sh = glm::length(corners[3] - corners[0]);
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
    Batch& b = list_.back();
    b.count += 6;
    b.bounds = {std::min(b.bounds.x0, box.x0), std::min(b.bounds.y0, box.y0), std::max(b.bounds.x1, box.x1),
                std::max(b.bounds.y1, box.y1)};
    // Everything that reaches the pixels: the texture and its content, how it is read, the
    // clip, the vertices.
    std::uint64_t h =
        Mix(Mix(texture.id, texture.version), std::uint64_t(alphaOnly) | std::uint64_t(clip) << 1);
    // Anything new that affects the pixels must be hashed too, or kept tiles would go on showing
    // the old picture.
    h = HashWords(h, sc, sizeof sc);
    quads_.push_back({HashWords(h, v, sizeof v), box});
}

void UiPainter::DrawQuad(const Vector2 corners[4], const Color& color, const std::string& texture,
                         const UiFill& fill, Vector4 uv, const UiShape& shape) {
    // A clear fill may still carry a border (a ring is a clear circle with an outline).
    if (color.a <= 0 && (shape.outline <= 0 || shape.outlineColor.a <= 0)) return;
    GlTexture t = textures_->Get(texture);
    // Swaps top and bottom of the region: 0, 0, 1, 1 becomes 0, 1, 1, 0.
    if (t.flipY) uv = {uv.x, 1 - uv.y, uv.z, 1 - uv.w};
    Add(corners, color, t, false, fill, uv, shape);
}

static void Corners(const PixelRect& r, float rotationDegrees, Vector2 out[4]) {
    out[0] = {r.x, r.y};
    out[1] = {r.x + r.width, r.y};
    out[2] = {r.x + r.width, r.y + r.height};
    out[3] = {r.x, r.y + r.height};
    if (rotationDegrees == 0) return;
    // Screen y points down, so a positive (counter-clockwise) angle turns the other way here.
    Vector2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    // For 90 degrees, cos is 0 and sin is -1: the middle of the right edge, (w/2, 0) from the
    // centre, moves to (0, -w/2), the top of the screen side.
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
    // Anchors count in rows of three: 5 is column 2, row 1, so right and middle. The column also
    // aligns the lines inside the texture. The wrap width is at least 1 because 0 would mean no
    // wrapping.
    const int a = int(anchor);
    TextTexture t = texts_.Get(text, pixelSize, font, wrap ? std::max(int(r.width), 1) : 0, a % 3);
    if (!t.id) return;
    float col = float(a % 3), row = float(a / 3);
    PixelRect q;
    q.width = float(t.width);
    q.height = float(t.height);
    // Columns 0, 1 and 2 take none, half or all of the spare width: a text of 80 in 200 starts at
    // 0, 60 or 120. Rounding puts texels on whole pixels; a fraction would blur unturned text
    // through linear filtering.
    q.x = std::round(r.x + (r.width - q.width) * col * 0.5f);
    q.y = std::round(r.y + (r.height - q.height) * row * 0.5f);
    Vector2 corners[4];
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
    Add(corners, color, GlTexture{t.id, t.width, t.height, false, false, t.version}, true, {}, {0, 0, 1, 1});
}

void UiPainter::SetBlend(bool premultiplied) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                        GL_ONE_MINUS_SRC_ALPHA);
}

// One batch, onto whatever framebuffer is bound; within: only that box of it.
void UiPainter::Draw(const Batch& b, const Box* within) {
    int sc[4] = {b.scissor[0], b.scissor[1], b.scissor[2], b.scissor[3]};
    bool clip = b.clip;
    if (within) {
        const Box& r = *within;
        if (b.bounds.x1 <= r.x0 || r.x1 <= b.bounds.x0 || b.bounds.y1 <= r.y0 || r.y1 <= b.bounds.y0) return;
        int x0 = r.x0, y0 = height_ - r.y1, x1 = r.x1, y1 = height_ - r.y0;
        if (clip) {
            x0 = std::max(x0, sc[0]);
            y0 = std::max(y0, sc[1]);
            x1 = std::min(x1, sc[0] + sc[2]);
            y1 = std::min(y1, sc[1] + sc[3]);
        }
        if (x1 <= x0 || y1 <= y0) return;
        sc[0] = x0;
        sc[1] = y0;
        sc[2] = x1 - x0;
        sc[3] = y1 - y0;
        clip = true;
    }
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(sc[0], sc[1], sc[2], sc[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // Uniforms stay with their program, so the remembered value still holds after the layer
    // program was used in between.
    if (int(b.alphaOnly) != alphaOnly_) {
        alphaOnly_ = int(b.alphaOnly);
        program_.Set("uAlphaOnly", alphaOnly_);
    }
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
    ++batches_;
}

// Fingerprints the tiles of batches [first, end) into layer.next and appends the changed
// tiles that hold something to rects_, as rectangles: runs along each row, joined with the same
// run of the row above. A tile that emptied is simply not laid over any more.
void UiPainter::Plan(Segment& s) {
    Layer& layer = *s.layer;
    const size_t tiles = size_t(tilesX_) * size_t(tilesY_);
    // A new texture holds none of the old picture, so its fingerprints go to 0, which makes each
    // tile with content count as changed.
    if (!layer.target.Valid() || layer.target.Width() != width_ || layer.target.Height() != height_) {
        layer.valid = layer.target.Create(width_, height_);
        layer.tiles.assign(tiles, 0);
        if (layer.valid) {
            // Laid texel for pixel: one fetch each, not four.
            glBindTexture(GL_TEXTURE_2D, layer.target.ColorTexture());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
    }
    if (!layer.valid) {
        s.layer = nullptr;  // no texture to keep it in: drawn as it is
        return;
    }
    // A tile folds in, in drawing order, the hashes of the quads whose boxes touch it; 0 stands
    // for none. A quad that moves therefore changes both the tiles it enters and those it leaves.
    layer.next.assign(tiles, 0);
    for (size_t i = s.first; i < s.end; ++i) {
        const Batch& b = list_[i];
        // Six vertices a quad turn the batch's vertex range into quad indices: first 12 and count
        // 18 are quads 2, 3 and 4.
        for (size_t q = b.first / 6; q < (b.first + b.count) / 6; ++q) {
            const Quad& quad = quads_[q];
            for (int ty = quad.box.y0 / kTile; ty <= (quad.box.y1 - 1) / kTile; ++ty)
                for (int tx = quad.box.x0 / kTile; tx <= (quad.box.x1 - 1) / kTile; ++tx) {
                    std::uint64_t& t = layer.next[size_t(ty) * size_t(tilesX_) + size_t(tx)];
                    t = Mix(t, quad.hash);
                }
        }
    }
    s.rectFirst = rects_.size();
    Box all{width_, height_, 0, 0};
    bool many = false;
    for (int ty = 0; ty < tilesY_; ++ty) {
        const size_t row = size_t(ty) * size_t(tilesX_);
        auto dirty = [&](int x) {
            const size_t k = row + size_t(x);
            return layer.next[k] != 0 && layer.next[k] != layer.tiles[k];
        };
        for (int tx = 0; tx < tilesX_;) {
            if (!dirty(tx)) {
                ++tx;
                continue;
            }
            int run = tx;
            while (run < tilesX_ && dirty(run)) ++run;
            const Box r{tx * kTile, ty * kTile, std::min(run * kTile, width_),
                        std::min((ty + 1) * kTile, height_)};
            all = {std::min(all.x0, r.x0), std::min(all.y0, r.y0), std::max(all.x1, r.x1),
                   std::max(all.y1, r.y1)};
            tx = run;
            if (many) continue;
            bool joined = false;
            // Joining needs the same left and right and a bottom edge that meets this run's top,
            // so a changed panel several rows high ends as one rectangle.
            for (size_t k = s.rectFirst; k < rects_.size() && !joined; ++k)
                if (rects_[k].x0 == r.x0 && rects_[k].x1 == r.x1 && rects_[k].y1 == r.y0) {
                    rects_[k].y1 = r.y1;
                    joined = true;
                }
            if (!joined) rects_.push_back(r);
            // Many scattered changes: one box around them costs fewer draws than a box each.
            many = rects_.size() - s.rectFirst > 8;
        }
    }
    // The ninth rectangle leads here. The box may also cover unchanged tiles, which come out right
    // because End clears it and redraws the batches that meet it.
    if (many) {
        rects_.resize(s.rectFirst);
        rects_.push_back(all);
    }
    s.rectEnd = rects_.size();
    // The new fingerprints now count as painted, so End must paint the rectangles in this same
    // frame. An emptied tile is kept as 0 and is repainted when filled again, even with its old
    // content.
    layer.tiles.swap(layer.next);

    // The painted tiles laid over the screen, in runs along each row; the layer's rows run
    // bottom up.
    s.compFirst = vertices_.size();
    // These vertices follow those of the quads, so End uploads only after the runs are planned. At
    // height 720, y 180 reads v = 1 - 0.25 = 0.75.
    const float w = float(width_), h = float(height_);
    for (int ty = 0; ty < tilesY_; ++ty) {
        const size_t row = size_t(ty) * size_t(tilesX_);
        for (int tx = 0; tx < tilesX_;) {
            if (layer.tiles[row + size_t(tx)] == 0) {
                ++tx;
                continue;
            }
            int run = tx;
            while (run < tilesX_ && layer.tiles[row + size_t(run)] != 0) ++run;
            const float x0 = float(tx * kTile), x1 = float(std::min(run * kTile, width_)),
                        y0 = float(ty * kTile), y1 = float(std::min((ty + 1) * kTile, height_));
            const Vertex c[4] = {{x0, y0, x0 / w, 1 - y0 / h, 1, 1, 1, 1, 0, 1, 0, 1, 0, 0},
                                 {x1, y0, x1 / w, 1 - y0 / h, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0},
                                 {x1, y1, x1 / w, 1 - y1 / h, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0},
                                 {x0, y1, x0 / w, 1 - y1 / h, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0}};
            for (int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back(c[k]);
            tx = run;
        }
    }
    s.compCount = vertices_.size() - s.compFirst;
}

void UiPainter::End() {
    // Texts age even in a frame without quads.
    texts_.EndFrame();
    repaintedPixels_ = 0;
    if (vertices_.empty()) return;
    GLint screen = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);

    // Runs of kept and of live batches; each kept run paints into a layer of its own.
    segments_.clear();
    rects_.clear();
    // Live flags no, no, yes, no give the runs 0..2, 2..3 and 3..4, with layers 0 and 1 for the
    // kept ones. Layers go by this count, so a kept run added in front shifts the others to new
    // layers and repaints where they differ. Past kMaxLayers, runs are drawn directly.
    size_t kept = 0;
    for (size_t i = 0; i < list_.size();) {
        size_t j = i + 1;
        while (j < list_.size() && list_[j].live == list_[i].live) ++j;
        Segment s{i, j, nullptr};
        if (caching_ && !list_[i].live && kept < kMaxLayers) {
            if (!layers_[kept]) layers_[kept] = std::make_unique<Layer>();
            s.layer = layers_[kept++].get();
            Plan(s);
        }
        segments_.push_back(s);
        i = j;
    }

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    program_.Use();
    program_.Set("uScreen", Vector2(float(width_), float(height_)));
    program_.Set("uTexture", 0);
    // Matches neither 0 nor 1, so the first batch sets the uniform.
    alphaOnly_ = -1;
    glActiveTexture(GL_TEXTURE0);
    buffer_.Upload(vertices_.data(), vertices_.size() * sizeof(Vertex));
    glViewport(0, 0, width_, height_);
    for (const Segment& s : segments_) {
        if (!s.layer) {
            SetBlend(false);
            for (size_t i = s.first; i < s.end; ++i) Draw(list_[i], nullptr);
            continue;
        }
        // Without changed rectangles the layer is laid over as it stands and its batches are not
        // drawn.
        if (s.rectEnd > s.rectFirst) {
            ++repaints_;
            glBindFramebuffer(GL_FRAMEBUFFER, s.layer->target.DrawFramebuffer());
            glClearColor(0, 0, 0, 0);
            SetBlend(false);
            for (size_t k = s.rectFirst; k < s.rectEnd; ++k) {
                const Box& r = rects_[k];
                // Set anew for each rectangle, as Draw leaves its own scissor behind. glClear
                // obeys it, and without the clear translucent quads would build up over their old
                // pixels.
                glEnable(GL_SCISSOR_TEST);
                glScissor(r.x0, height_ - r.y1, r.x1 - r.x0, r.y1 - r.y0);
                glClear(GL_COLOR_BUFFER_BIT);
                repaintedPixels_ += size_t(r.x1 - r.x0) * size_t(r.y1 - r.y0);
                for (size_t i = s.first; i < s.end; ++i) Draw(list_[i], &r);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screen));
        }
        if (s.compCount) {
            SetBlend(true);
            layerProgram_.Use();
            layerProgram_.Set("uScreen", Vector2(float(width_), float(height_)));
            layerProgram_.Set("uTexture", 0);
            glDisable(GL_SCISSOR_TEST);
            glBindTexture(GL_TEXTURE_2D, s.layer->target.ColorTexture());
            glDrawArrays(GL_TRIANGLES, GLint(s.compFirst), GLsizei(s.compCount));
            ++batches_;
            // Draw does not select a program itself, so the next run needs this one back.
            program_.Use();
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace eng::gl
