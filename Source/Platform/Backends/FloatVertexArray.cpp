/*
 * Records the layout of interleaved float vertices in a vertex array over one buffer, which gets
 * no storage here. After construction, bind() selects both objects for the caller's upload and
 * draw.
 */
#include "Platform/Backends/FloatVertexArray.h"

#include <epoxy/gl.h>

#include <cstdint>

namespace tavro::platform {

FloatVertexArray::FloatVertexArray(std::initializer_list<FloatAttribute> attributes,
                                   std::size_t floatsPerVertex) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    // Must precede the attribute calls: glVertexAttribPointer captures the buffer bound at that
    // moment.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(floatsPerVertex * sizeof(float));
    for (const FloatAttribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribPointer(attribute.location, attribute.size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(
                                  static_cast<std::uintptr_t>(attribute.offsetFloats * sizeof(float))));
    }
    glBindVertexArray(0);
}

FloatVertexArray::~FloatVertexArray() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void FloatVertexArray::bind() const {
    glBindVertexArray(vertexArray_);
    // The array buffer binding is not vertex array state, so an upload needs it bound separately.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
}

} // namespace tavro::platform
