/*
 * Finds a texture for a name, trying render targets, then textures already uploaded, then a PNG
 * file, and falls back to a white pixel. Upload feeds the same map that Get reads, so generated
 * pictures are found by name like files. Failed names are kept apart until Release, so a bad file
 * is read and logged only once.
 */
#include "platform/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/RenderAssets.h"

namespace eng::gl {

GlTextureCache::~GlTextureCache() {
    Release();
}

// Failures are forgotten too, so files are tried again afterwards. The target lookup stays set.
void GlTextureCache::Release() {
    for (auto& [name, t] : textures_) glDeleteTextures(1, &t.id);
    textures_.clear();
    failed_.clear();
    if (white_.id) glDeleteTextures(1, &white_.id);
    white_ = {};
}

// A name already present keeps its GL texture, so ids handed out earlier show the new pixels.
GlTexture GlTextureCache::Upload(const std::string& name, int width, int height, const void* rgba,
                                 bool repeat) {
    GlTexture t;
    auto it = textures_.find(name);
    if (it != textures_.end())
        t.id = it->second.id;
    else
        glGenTextures(1, &t.id);
    t.width = width;
    t.height = height;
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The minifying filter below reads mip levels, so they are rebuilt after each new base image.
    glGenerateMipmap(GL_TEXTURE_2D);
    // Nearest mip level: half the cost of blending two levels, hardly visible on these textures.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    textures_[name] = t;
    return t;
}

// The white pixel lives outside the name map, where no upload can replace it.
GlTexture GlTextureCache::White() {
    if (!white_.id) {
        const unsigned char px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_.id);
        glBindTexture(GL_TEXTURE_2D, white_.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

GlTexture GlTextureCache::Get(const std::string& name) {
    if (name.empty()) return White();
    GlTexture t;
    // Targets are asked on each call, so one that appears later takes over from a loaded file of
    // the same name.
    if (targets_ && targets_(name, t)) return t;
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    // Without this check a missing file would be looked up on disk each time it is drawn.
    if (failed_.count(name)) return White();
    std::string error;
    RgbaImage image;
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
