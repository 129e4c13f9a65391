#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>
#include <vector>

#include "GlTestContext.h"
#include "platform/render/gl/GlMeshCache.h"

namespace {

struct Uploaded {
    std::vector<eng::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// What the bound vertex array holds, read back from the GPU.
Uploaded ReadBound() {
    Uploaded u;
    GLint ibo = 0, vbo = 0, size = 0;
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &ibo);
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(vbo));
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    u.vertices.resize(size_t(size) / sizeof(eng::MeshVertex));
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, size, u.vertices.data());
    glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    u.indices.resize(size_t(size) / sizeof(std::uint32_t));
    glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, size, u.indices.data());
    return u;
}

// A strip of quads along x, two triangles each, with the corners repeated as a soup has them.
eng::MeshCache::Entry Strip(std::uint32_t id, int quads, float z) {
    eng::MeshCache::Entry e;
    e.id = id;
    auto corner = [&](float x, float y) {
        eng::MeshVertex v;
        v.position = {x, y, z};
        v.normal = {0, 0, float(e.data.vertices.size())};  // tells the corners apart
        v.uv = {x, y};
        e.data.vertices.push_back(v);
    };
    for (int q = 0; q < quads; ++q) {
        const float x = float(q);
        corner(x, 0), corner(x + 1, 0), corner(x + 1, 1);
        corner(x, 0), corner(x + 1, 1), corner(x, 1);
    }
    return e;
}

// Each triangle keeps its last corner for its own; the other two share by position and texture
// coordinate, and each upload starts afresh however large the one before it was.
TEST(GlMeshCache, UploadsShareCornersOfOneMeshOnly) {
    testgl::GlTestContext gl;
    SR_OPEN_GL(gl, 16, 16);
    if (gl.renderer->IsEs()) GTEST_SKIP() << "buffers are read back with desktop GL";
    struct Case {
        int quads;
        float z;
        size_t vertices;  // 2 quads + 1 shared corners (the strip's edge points) and one per triangle
    };
    eng::gl::GlMeshCache cache;
    std::uint32_t id = 1;
    for (const Case c : {Case{200, 0.f, 401 + 400}, Case{3, 5.f, 7 + 6}, Case{1, -0.f, 3 + 2}}) {
        eng::MeshCache::Entry e = Strip(id++, c.quads, c.z);
        if (std::signbit(c.z)) e.data.vertices[3].position.z = 0.f;  // -0 and 0 are one corner
        cache.Bind(e);
        const Uploaded u = ReadBound();
        ASSERT_EQ(u.indices.size(), e.data.vertices.size()) << c.quads;
        EXPECT_EQ(u.vertices.size(), c.vertices) << c.quads;
        for (size_t i = 0; i < u.indices.size(); ++i) {
            ASSERT_LT(u.indices[i], u.vertices.size());
            const eng::MeshVertex& got = u.vertices[u.indices[i]];
            const eng::MeshVertex& want = e.data.vertices[i];
            EXPECT_EQ(got.position.x, want.position.x) << c.quads << " corner " << i;
            EXPECT_EQ(got.position.y, want.position.y) << c.quads << " corner " << i;
            EXPECT_EQ(got.position.z, want.position.z) << c.quads << " corner " << i;
            EXPECT_EQ(got.uv, want.uv) << c.quads << " corner " << i;
            if (i % 3 == 2) {
                EXPECT_EQ(got.normal, want.normal) << "the provoking corner is the triangle's own";
            }
        }
    }
    EXPECT_EQ(cache.Size(), 3u);
}

}  // namespace
