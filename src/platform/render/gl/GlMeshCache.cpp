#include "platform/render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace eng::gl {

GlMeshCache::~GlMeshCache() {
    Release();
}

void GlMeshCache::Release() {
    for (auto& [id, b] : meshes_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
        glDeleteBuffers(1, &b.ibo);
        if (b.paint) glDeleteBuffers(1, &b.paint);
    }
    meshes_.clear();
}

void GlMeshCache::Bind(const MeshCache::Entry& mesh) {
    auto it = meshes_.find(mesh.id);
    if (it != meshes_.end()) {
        glBindVertexArray(it->second.vao);
        return;
    }
    // Indexed for the GPU: each triangle keeps one vertex of its own, its last (the provoking
    // vertex that carries the flat face normal); its other two corners share vertices by
    // position and texture coordinate. That is about a third of the vertices to shade.
    const auto& soup = mesh.data.vertices;
    const bool painted = mesh.data.paint.size() == soup.size();
    // Meshes come up while driving (a terrain chunk's finer detail): the scratch lists and the
    // open-addressed table of shared corners are kept, so an upload allocates nothing of its own.
    std::vector<MeshVertex>& vertices = vertices_;
    std::vector<std::uint32_t>& indices = indices_;
    std::vector<Vector2>& paint = paint_;
    vertices.clear();
    indices.clear();
    paint.clear();
    vertices.reserve(soup.size() / 2);
    indices.reserve(soup.size());
    size_t tableSize = 16;
    while (tableSize < 2 * soup.size()) tableSize *= 2;
    slots_.assign(tableSize, 0);  // a shared vertex's index + 1; 0 is empty
    auto key = [](const MeshVertex& v) {
        // + 0.f makes -0 and 0 one key, as they compare equal.
        return std::array<float, 5>{v.position.x + 0.f, v.position.y + 0.f, v.position.z + 0.f, v.uv.x + 0.f,
                                    v.uv.y + 0.f};
    };
    for (size_t i = 0; i < soup.size(); ++i) {
        const MeshVertex& v = soup[i];
        if (i % 3 == 2) {
            indices.push_back(std::uint32_t(vertices.size()));
            vertices.push_back(v);
            if (painted) paint.push_back(mesh.data.paint[i]);
            continue;
        }
        // A painted field's corners at one place and texture coordinate are one sample, one paint.
        const std::array<float, 5> k = key(v);
        size_t h = 0;
        for (float f : k) h = h * 1000003u ^ std::hash<float>()(f);
        size_t at = h & (tableSize - 1);
        for (;; at = (at + 1) & (tableSize - 1)) {
            std::uint32_t& slot = slots_[at];
            if (slot == 0) {
                slot = std::uint32_t(vertices.size()) + 1;
                indices.push_back(std::uint32_t(vertices.size()));
                vertices.push_back(v);
                if (painted) paint.push_back(mesh.data.paint[i]);
                break;
            }
            if (key(vertices[slot - 1]) == k) {
                indices.push_back(slot - 1);
                break;
            }
        }
    }
    Buffers b;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ibo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    if (painted) {
        glGenBuffers(1, &b.paint);
        glBindBuffer(GL_ARRAY_BUFFER, b.paint);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(paint.size() * sizeof(Vector2)), paint.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(kPaintAttribute);
        glVertexAttribPointer(kPaintAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vector2), nullptr);
    }
    meshes_[mesh.id] = b;
}

}  // namespace eng::gl
