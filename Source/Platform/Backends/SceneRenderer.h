#pragma once

#include "Platform/Backends/GlProgram.h"
#include "Platform/Backends/GpuMesh.h"
#include "Platform/Backends/RenderFrame.h"
#include "Platform/Backends/SkinnedGpuMesh.h"
#include "Platform/Base/Failure.h"

#include <map>
#include <memory>
#include <span>
#include <vector>

namespace tavro::platform {

// Draws frames into the bound framebuffer of the current OpenGL context: every program of the material
// list built once, every mesh uploaded the first time it is drawn and kept while the mesh lives.
class SceneRenderer {
public:
    // Fails when a program does not build; the failure carries its log.
    static Outcome<std::unique_ptr<SceneRenderer>> create();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void draw(const RenderView& view, const RenderLighting& lighting, std::span<const RenderBatch> batches);
    std::size_t uploadedMeshCount() const { return meshes_.size() + skinnedMeshes_.size(); }

private:
    struct UploadedMesh {
        std::weak_ptr<const StaticMesh> source;
        std::unique_ptr<GpuMesh> gpu;
    };
    struct UploadedSkinnedMesh {
        std::weak_ptr<const SkeletalMesh> source;
        std::unique_ptr<SkinnedGpuMesh> gpu;
    };
    struct ProgramSlot {
        ShaderProgram program;
        GlProgram gl;
    };

    SceneRenderer(std::vector<ProgramSlot> programs, GlProgram facetedSkinned);
    const GpuMesh& uploaded(const std::shared_ptr<const StaticMesh>& mesh);
    const SkinnedGpuMesh& uploaded(const std::shared_ptr<const SkeletalMesh>& mesh);
    const ProgramSlot& slotOf(ShaderProgram program) const;
    // Binds the program with the frame's view and light and the material's vectors.
    const GlProgram& useProgram(const RenderView& view, const RenderLighting& lighting, ShaderProgram program,
                                const Material* material);
    void bindProgram(const GlProgram& gl, bool twoSided, const RenderView& view,
                     const RenderLighting& lighting, const Material* material);
    // Uploads instance records of `stride` texels, as many at a time as one buffer texture holds, and
    // draws each run.
    template <typename Fill, typename Draw>
    void drawInstanceRuns(std::size_t instances, int stride, Fill fill, Draw draw);
    void drawBatch(const RenderView& view, const RenderLighting& lighting, const RenderBatch& batch);
    void drawRigidInSkinnedProgram(const GlProgram& gl, const RenderBatch& batch, const GpuMesh& mesh);
    // The batch's bone count, or 0 when it cannot be drawn.
    static std::size_t skinnedBoneCount(const RenderBatch& batch);
    // Where each skinned batch's bones start in the frame's bone buffer; -1 for the others.
    std::vector<std::ptrdiff_t> uploadSkinnedBones(std::span<const RenderBatch> batches);
    void drawSkinnedBatch(const RenderView& view, const RenderLighting& lighting, const RenderBatch& batch,
                          std::ptrdiff_t firstTexel);

    std::vector<ProgramSlot> programs_;
    // The skinned material's program for faceted meshes.
    GlProgram facetedSkinned_;
    std::map<const StaticMesh*, UploadedMesh> meshes_;
    std::map<const SkeletalMesh*, UploadedSkinnedMesh> skinnedMeshes_;
    unsigned instanceBuffer_ = 0;
    unsigned instanceTexture_ = 0;
    int mostInstanceTexels_ = 0;
    std::vector<float> scratch_;
    unsigned skinnedBuffer_ = 0;
    unsigned skinnedTexture_ = 0;
    std::vector<float> skinnedScratch_;
};

} // namespace tavro::platform
