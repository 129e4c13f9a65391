#pragma once
// Textures by name: PNG files of assets/textures loaded on first use, and the colour
// textures of named render targets (a minimap camera's), which take precedence. A missing or
// broken file logs one line and draws as plain white.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng::gl {

struct GlTexture {
    unsigned id = 0;
    int width = 1, height = 1;
    bool flipY = false;         // rendered images store their rows bottom up
    bool live = false;          // a render target: its picture may change every frame
    std::uint64_t version = 0;  // changes with every upload, so cached drawings of it know
};

class GlTextureCache {
  public:
    GlTextureCache() = default;
    GlTextureCache(const GlTextureCache&) = delete;
    ~GlTextureCache();

    GlTexture Get(const std::string& name);
    GlTexture White();
    // Render targets by name, asked before files.
    void SetTargetLookup(std::function<bool(const std::string&, GlTexture&)> lookup) {
        targets_ = std::move(lookup);
    }
    // Uploads RGBA8 pixels under a name (text, generated pictures); replaces an older one.
    GlTexture Upload(const std::string& name, int width, int height, const void* rgba, bool repeat);
    void Release();
    // A number never handed out before, for any texture's content (texts' too).
    static std::uint64_t NewVersion();

  private:
    std::unordered_map<std::string, GlTexture> textures_;
    std::unordered_map<std::string, bool> failed_;
    std::function<bool(const std::string&, GlTexture&)> targets_;
    GlTexture white_;
    std::vector<unsigned char> mip_[2];  // the smaller levels of an upload, reused
};

}  // namespace eng::gl
