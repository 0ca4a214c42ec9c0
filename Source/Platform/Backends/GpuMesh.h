#pragma once

#include "Platform/Backends/IndexedVertexBuffers.h"
#include "Platform/Scene/RuntimeMesh.h"

#include <memory>

namespace tavro::platform {

// A mesh's triangle corners uploaded for drawing: position, normal, the three UV channels and the colour
// of every corner, in triangle order, each distinct corner once. Needs a current OpenGL context for its whole
// life.
class GpuMesh {
public:
    explicit GpuMesh(const RuntimeMesh& mesh);
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws the corners once per instance with the bound program.
    void drawInstances(int instances) const;
    int cornerCount() const { return corners_; }

private:
    std::unique_ptr<IndexedVertexBuffers> buffers_;
    int corners_ = 0;
};

} // namespace tavro::platform
