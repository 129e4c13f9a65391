#pragma once
// GPU copies of the built shapes, uploaded once per shape and size.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/MeshCache.h"

namespace eng::gl {

class GlMeshCache {
  public:
    static constexpr unsigned kPaintAttribute = 10;

    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    ~GlMeshCache();
    // Binds the vertex array of this shape, uploading it on first use. Draw with 32-bit
    // indices; index n is the shape's soup vertex n, so sub-mesh ranges carry over. A painted
    // height field's weights feed attribute kPaintAttribute; other meshes leave it at (0, 0).
    void Bind(const MeshCache::Entry& mesh);
    void Release();
    size_t Size() const { return meshes_.size(); }

  private:
    struct Buffers {
        unsigned vao = 0, vbo = 0, ibo = 0, paint = 0;
    };
    std::unordered_map<std::uint32_t, Buffers> meshes_;
    std::vector<MeshVertex> vertices_;  // an upload's scratch, kept between uploads
    std::vector<std::uint32_t> indices_, slots_;
    std::vector<Vector2> paint_;  // a painted field's weights, the same
};

}  // namespace eng::gl
