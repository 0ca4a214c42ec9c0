#pragma once

#include "Platform/Backends/IndexedVertexBuffers.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tavro::platform {

class SkeletalMesh;

// A skeletal mesh's vertices uploaded for drawing with the indices of all its sections in one buffer.
// A faceted mesh (every vertex on one bone, every triangle flat and of one colour, as the stand-in rigs
// are) goes up as position, colour and bone, its corners shared between faces; any other mesh as
// position, normal, colour, four bone indices and weights. Needs a current OpenGL context for its whole
// life.
class SkinnedGpuMesh {
public:
    explicit SkinnedGpuMesh(const SkeletalMesh& mesh);
    SkinnedGpuMesh(const SkinnedGpuMesh&) = delete;
    SkinnedGpuMesh& operator=(const SkinnedGpuMesh&) = delete;

    // Drawn by the faceted skinned program, which finds each pixel's normal from its face.
    bool isFaceted() const { return faceted_; }
    // Draws one section once per instance with the bound program; nothing for a section that does not
    // exist.
    void drawSection(std::size_t section, int instances) const;

private:
    struct Range {
        std::size_t first = 0;
        int count = 0;
    };

    std::unique_ptr<IndexedVertexBuffers> buffers_;
    std::vector<Range> sections_;
    bool faceted_ = false;
};

} // namespace tavro::platform
