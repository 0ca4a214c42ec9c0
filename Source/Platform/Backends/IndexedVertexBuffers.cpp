/*
 * Uploads vertices and indices once as static data and records in a vertex array how to read them.
 * Since that array remembers the index buffer and the attribute sources, drawing needs to bind
 * nothing else but a program.
 */
#include "Platform/Backends/IndexedVertexBuffers.h"

#include <epoxy/gl.h>

namespace tavro::platform {

IndexedVertexBuffers::IndexedVertexBuffers(const std::vector<float>& vertices,
                                           const std::vector<std::uint32_t>& indices,
                                           std::initializer_list<FloatAttribute> attributes,
                                           std::size_t floatsPerVertex) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    // The index buffer binding belongs to the bound vertex array, so this must happen while the
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    for (const FloatAttribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        glVertexAttribPointer(attribute.location, attribute.size, GL_FLOAT, GL_FALSE,
                              static_cast<GLsizei>(floatsPerVertex * sizeof(float)),
                              reinterpret_cast<const void*>(attribute.offsetFloats * sizeof(float)));
    }
    // Released so that later index buffer or attribute calls elsewhere do not alter this array.
    glBindVertexArray(0);
}

IndexedVertexBuffers::~IndexedVertexBuffers() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void IndexedVertexBuffers::drawInstances(std::size_t first, int count, int instances) const {
    glBindVertexArray(vertexArray_);
    // With an index buffer bound, the pointer argument is a byte offset into it: a first index of
    // 6 becomes 24.
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(first * sizeof(std::uint32_t)), instances);
}

} // namespace tavro::platform
