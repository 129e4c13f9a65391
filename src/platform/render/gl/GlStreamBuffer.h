#pragma once
// A vertex array over one buffer of interleaved float attributes that is refilled each time it
// draws (interface quads, particle sprites): the layout is set once, and the buffer's store only
// grows, so a steady frame neither reallocates nor respecifies it.
#include <cstddef>
#include <initializer_list>

namespace eng::gl {

struct FloatAttribute {
    unsigned index;  // the shader's attribute location
    int count;       // floats, 1..4
    size_t offset;   // bytes into the vertex
};

class GlStreamBuffer {
  public:
    GlStreamBuffer() = default;
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;
    ~GlStreamBuffer();

    void Init(size_t stride, std::initializer_list<FloatAttribute> attributes);
    // Binds the vertex array and copies bytes into the start of the buffer.
    void Upload(const void* data, size_t bytes);
    void Bind() const;

  private:
    unsigned vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
};

}  // namespace eng::gl
