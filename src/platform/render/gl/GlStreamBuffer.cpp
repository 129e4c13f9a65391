/*
 * Streams vertex data through one vertex array and one buffer. Init records the attribute layout
 * once and must come before the first Upload, which binds both objects and leaves them bound for
 * the draw that follows.
 */
#include "platform/render/gl/GlStreamBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace eng::gl {

GlStreamBuffer::~GlStreamBuffer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlStreamBuffer::Init(size_t stride, std::initializer_list<FloatAttribute> attributes) {
    if (!vao_) glGenVertexArrays(1, &vao_);
    if (!vbo_) glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    for (const FloatAttribute& a : attributes) {
        glEnableVertexAttribArray(a.index);
        // The attribute remembers the buffer bound at this moment, so vbo_ has to be bound first.
        glVertexAttribPointer(a.index, a.count, GL_FLOAT, GL_FALSE, GLsizei(stride),
                              reinterpret_cast<void*>(a.offset));
    }
    glBindVertexArray(0);
}

void GlStreamBuffer::Bind() const {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void GlStreamBuffer::Upload(const void* data, size_t bytes) {
    Bind();
    if (bytes > capacity_) {
        // At least doubling keeps reallocations rare: with a capacity of 1000, a request for 1200
        // bytes allocates 2000.
        capacity_ = std::max(bytes, capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

}  // namespace eng::gl
