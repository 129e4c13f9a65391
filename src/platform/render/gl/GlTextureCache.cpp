/*
 * Resolves a texture name to a GL texture, trying render targets, then textures already uploaded,
 * then a PNG file, and falling back to a white pixel. Upload is the one way into the named cache,
 * for files and for pixels made by callers alike, and it builds the whole mip chain on the CPU.
 * Names that failed are remembered, so the disk is tried and the warning logged once until Release
 * clears the list.
 */
#include "platform/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/RenderAssets.h"

namespace eng::gl {

namespace {
// One mip level from the one above: each pixel the mean of the (up to) four under it.
void HalveRgba(const unsigned char* src, int w, int h, unsigned char* dst, int dw, int dh) {
    for (int y = 0; y < dh; ++y) {
        // The clamp matters when a side is already 1 pixel: for h = 1 both rows are row 0, so the
        // mean is taken over the pairs across.
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < dw; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            const unsigned char* a = src + (size_t(y0) * size_t(w) + size_t(x0)) * 4;
            const unsigned char* b = src + (size_t(y0) * size_t(w) + size_t(x1)) * 4;
            const unsigned char* c = src + (size_t(y1) * size_t(w) + size_t(x0)) * 4;
            const unsigned char* d = src + (size_t(y1) * size_t(w) + size_t(x1)) * 4;
            unsigned char* o = dst + (size_t(y) * size_t(dw) + size_t(x)) * 4;
            // The + 2 rounds to nearest instead of down: 10, 10, 11, 11 sum to 42, and 44 / 4
            // gives 11.
            for (int k = 0; k < 4; ++k) o[k] = (unsigned char)((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
}
}  // namespace

std::uint64_t GlTextureCache::NewVersion() {
    // The first number handed out is 1, so the default version 0 of a GlTexture never equals an
    // uploaded one.
    static std::uint64_t last = 0;
    return ++last;
}

GlTextureCache::~GlTextureCache() {
    Release();
}

// Needs the GL context current. Forgetting the failures lets missing files be tried again; the
// target lookup stays set.
void GlTextureCache::Release() {
    for (auto& [name, t] : textures_) glDeleteTextures(1, &t.id);
    textures_.clear();
    failed_.clear();
    if (white_.id) glDeleteTextures(1, &white_.id);
    white_ = {};
}

GlTexture GlTextureCache::Upload(const std::string& name, int width, int height, const void* rgba,
                                 bool repeat) {
    GlTexture t;
    // An existing name keeps its GL id, so copies of the GlTexture held elsewhere show the new
    // picture, though their size and version are the old ones.
    auto it = textures_.find(name);
    if (it != textures_.end())
        t.id = it->second.id;
    else
        glGenTextures(1, &t.id);
    t.width = width;
    t.height = height;
    t.version = NewVersion();
    glBindTexture(GL_TEXTURE_2D, t.id);
    // Rows are tightly packed; an alignment of 8 left set elsewhere would misread images of odd
    // width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The smaller levels are made here rather than by glGenerateMipmap: on the software
    // rasteriser that is a draw, and its first one compiles a shader on the way to the first frame.
    const unsigned char* src = static_cast<const unsigned char*>(rgba);
    int w = width, h = height;
    // Each level is made from the one before, down to 1x1: 8x2 gives 4x1, 2x1, 1x1. The two
    // scratch buffers alternate by level, so the source is never the buffer being resized and
    // written. Null pixels only reserve level 0.
    for (int level = 1; src && (w > 1 || h > 1); ++level) {
        const int dw = std::max(1, w / 2), dh = std::max(1, h / 2);
        std::vector<unsigned char>& dst = mip_[level & 1];
        dst.resize(size_t(dw) * size_t(dh) * 4);
        HalveRgba(src, w, h, dst.data(), dw, dh);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, dw, dh, 0, GL_RGBA, GL_UNSIGNED_BYTE, dst.data());
        src = dst.data();
        w = dw;
        h = dh;
    }
    // Nearest mip level: half the cost of blending two levels, hardly visible on these textures.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    textures_[name] = t;
    return t;
}

GlTexture GlTextureCache::White() {
    if (!white_.id) {
        const unsigned char px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_.id);
        glBindTexture(GL_TEXTURE_2D, white_.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // GL's default minifying filter needs mip levels; with a single level the texture would be
        // incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

GlTexture GlTextureCache::Get(const std::string& name) {
    if (name.empty()) return White();
    GlTexture t;
    // Target results are not cached, so a target that is recreated or resized is picked up at the
    // next call.
    if (targets_ && targets_(name, t)) return t;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    // Checked after textures_, so pixels uploaded later under a failed name are still found.
    if (failed_.count(name)) return White();
    std::string error;
    RgbaImage image;
    // Both a missing file and an unreadable one fall through to the failure below, with error
    // saying which it was.
    auto path = RenderAssets::Resolve("textures", name, ".png");
    if (!path)
        error = "no file textures/" + name + ".png";
    else if (RgbaImage::ReadPng(*path, image, error))
        return Upload(name, image.width, image.height, image.pixels.data(), true);
    failed_[name] = true;
    Log::Warning("texture '" + name + "': " + error + "; drawn plain");
    return White();
}

}  // namespace eng::gl
