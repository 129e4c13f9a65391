#include "platform/render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace eng::gl {

GlMeshCache::~GlMeshCache() { Release(); }

void GlMeshCache::Release() {
    for (auto& [id, b] : meshes_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vbo);
    }
    meshes_.clear();
}

void GlMeshCache::Bind(const MeshCache::Entry& mesh) {
    auto it = meshes_.find(mesh.id);
    if (it != meshes_.end()) {
        glBindVertexArray(it->second.vao);
        return;
    }
    Buffers b;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    const auto& v = mesh.data.vertices;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(MeshVertex)), v.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    meshes_[mesh.id] = b;
}

}  // namespace eng::gl
