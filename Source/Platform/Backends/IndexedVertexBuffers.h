#pragma once

#include "Platform/Backends/FloatVertexArray.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace tavro::platform {

// Interleaved float vertices and their 32-bit indices uploaded once, with the vertex array that reads
// them. Needs the current GL context for its whole life.
class IndexedVertexBuffers {
public:
    IndexedVertexBuffers(const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices,
                         std::initializer_list<FloatAttribute> attributes, std::size_t floatsPerVertex);
    ~IndexedVertexBuffers();
    IndexedVertexBuffers(const IndexedVertexBuffers&) = delete;
    IndexedVertexBuffers& operator=(const IndexedVertexBuffers&) = delete;

    // Draws count indices from the first one, once per instance, with the bound program.
    void drawInstances(std::size_t first, int count, int instances) const;

private:
    unsigned vertexArray_ = 0;
    unsigned buffer_ = 0;
    unsigned indexBuffer_ = 0;
};

} // namespace tavro::platform
