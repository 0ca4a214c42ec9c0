#pragma once

#include <cstddef>
#include <initializer_list>

namespace tavro::platform {

// One float attribute of an interleaved vertex: its shader location, its float count and where it starts
// in the vertex, in floats.
struct FloatAttribute {
    unsigned location = 0;
    int size = 0;
    std::size_t offsetFloats = 0;
};

// A vertex array over one buffer of interleaved float vertices; the caller fills the buffer. Needs the
// current GL context for its whole life.
class FloatVertexArray {
public:
    FloatVertexArray(std::initializer_list<FloatAttribute> attributes, std::size_t floatsPerVertex);
    ~FloatVertexArray();
    FloatVertexArray(const FloatVertexArray&) = delete;
    FloatVertexArray& operator=(const FloatVertexArray&) = delete;

    // Binds the array and its buffer, ready for the buffer's data and the draw.
    void bind() const;
    unsigned vertexArray() const { return vertexArray_; }
    unsigned buffer() const { return buffer_; }

private:
    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
};

} // namespace tavro::platform
