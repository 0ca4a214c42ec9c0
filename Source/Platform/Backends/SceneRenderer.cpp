/*
 * Draws a frame of batches into whichever framebuffer is bound, opaque programs first and blended
 * ones after. draw() drops the GPU copies of dead meshes, clears, uploads the bones of the skinned
 * batches together, then hands each batch to drawBatch or drawSkinnedBatch. Both bind a program
 * with the frame's view, light and material, and the shaders fetch their instance data from a
 * buffer texture on unit 0. Meshes are uploaded at first use and cached by address. A current
 * OpenGL context is needed from create() to the destructor.
 */
#include "Platform/Backends/SceneRenderer.h"

#include "Platform/Animation/SkeletalMesh.h"
#include "Platform/Animation/Skeleton.h"
#include "Platform/Animation/SkinnedMaterial.h"
#include "Platform/Backends/MaterialShaders.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>

namespace tavro::platform {
namespace {

constexpr int transformTexels = 4;
// A bone goes up as the three rows of its affine matrix.
constexpr int boneTexels = 3;
constexpr std::size_t boneFloats = 4 * boneTexels;
// The material vectors our programs read, by uniform.
constexpr std::array<std::pair<const char*, const char*>, 5> materialVectors = {
    {{"uColor", "Color"},
     {"uTint", "Tint"},
     {"uDeepTint", "DeepTint"},
     {"uShallowTint", "ShallowTint"},
     {"uTeamColor", "TeamColor"}}};

// The custom floats are rounded up to whole texels: none gives 4 texels, 5 give 4 + (5 + 3) / 4 =
// 6. A negative count is taken as none.
int texelsPerInstance(int customFloats) {
    return transformTexels + (std::max(customFloats, 0) + 3) / 4;
}

// A column-major affine 4 x 4 as the rows of its top 3 x 4.
void writeBoneRows(const float* columns, float* rows) {
    for (int row = 0; row < boneTexels; ++row) {
        for (int column = 0; column < 4; ++column) {
            // The translation, floats 12 to 14 of the columns, lands in the fourth place of each
            // row: rows[3], rows[7] and rows[11]. The bottom row is dropped, being 0 0 0 1 in an
            // affine matrix.
            rows[row * 4 + column] = columns[column * 4 + row];
        }
    }
}

void writeBonesRows(const float* columns, std::size_t bones, float* rows) {
    for (std::size_t bone = 0; bone < bones; ++bone) {
        writeBoneRows(columns + bone * 16, rows + bone * boneFloats);
    }
}

void setVector3(const GlProgram& program, const char* name, const std::array<float, 3>& value) {
    glUniform3f(program.uniformLocation(name), value[0], value[1], value[2]);
}

} // namespace

Outcome<std::unique_ptr<SceneRenderer>> SceneRenderer::create() {
    std::vector<ProgramSlot> programs;
    for (ShaderProgram program : kEveryShaderProgram) {
        // Each program is built up front, so a shader that fails to build stops create() with its
        // failure instead of showing up in the middle of a frame.
        Outcome<GlProgram> built = GlProgram::build(programName(program), vertexShaderSource(program),
                                                    fragmentShaderSource(program));
        if (!built) {
            return built.failure();
        }
        programs.push_back({program, std::move(built).value()});
    }
    Outcome<GlProgram> faceted = GlProgram::build("Skinned (faceted)", facetedSkinnedVertexShaderSource(),
                                                  facetedSkinnedFragmentShaderSource());
    if (!faceted) {
        return faceted.failure();
    }
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(programs), std::move(faceted).value()));
}

SceneRenderer::SceneRenderer(std::vector<ProgramSlot> programs, GlProgram facetedSkinned)
    : programs_(std::move(programs)), facetedSkinned_(std::move(facetedSkinned)) {
    glGenBuffers(1, &instanceBuffer_);
    glGenTextures(1, &instanceTexture_);
    glGenBuffers(1, &skinnedBuffer_);
    glGenTextures(1, &skinnedTexture_);
    // The most texels one buffer texture may show. It sets how many instances fit one draw in
    // drawInstanceRuns and how many bones fit the shared buffer in uploadSkinnedBones.
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &mostInstanceTexels_);
}

SceneRenderer::~SceneRenderer() {
    // The GPU meshes are let go here, together with the buffers and textures, so the context must
    // still be current.
    meshes_.clear();
    skinnedMeshes_.clear();
    glDeleteTextures(1, &skinnedTexture_);
    glDeleteBuffers(1, &skinnedBuffer_);
    glDeleteTextures(1, &instanceTexture_);
    glDeleteBuffers(1, &instanceBuffer_);
}

// The cache keeps only a weak reference, so it does not hold a mesh alive. The returned reference
// points at the object behind the unique_ptr and stays good when the map grows, until the entry is
// replaced or erased.
const GpuMesh& SceneRenderer::uploaded(const std::shared_ptr<const StaticMesh>& mesh) {
    auto found = meshes_.find(mesh.get());
    // A mesh that died and left its address to a new one is uploaded again.
    if (found == meshes_.end() || found->second.source.expired()) {
        UploadedMesh fresh{mesh, std::make_unique<GpuMesh>(mesh->data())};
        found = meshes_.insert_or_assign(mesh.get(), std::move(fresh)).first;
    }
    return *found->second.gpu;
}

// Same caching as for static meshes, in a map of its own, including the check for an address used
// again.
const SkinnedGpuMesh& SceneRenderer::uploaded(const std::shared_ptr<const SkeletalMesh>& mesh) {
    auto found = skinnedMeshes_.find(mesh.get());
    if (found == skinnedMeshes_.end() || found->second.source.expired()) {
        UploadedSkinnedMesh fresh{mesh, std::make_unique<SkinnedGpuMesh>(*mesh)};
        found = skinnedMeshes_.insert_or_assign(mesh.get(), std::move(fresh)).first;
    }
    return *found->second.gpu;
}

const SceneRenderer::ProgramSlot& SceneRenderer::slotOf(ShaderProgram program) const {
    for (const ProgramSlot& slot : programs_) {
        if (slot.program == program) {
            return slot;
        }
    }
    // A program without a slot falls back to the first one built.
    return programs_.front();
}

void SceneRenderer::draw(const RenderView& view, const RenderLighting& lighting,
                         std::span<const RenderBatch> batches) {
    // Done once a frame, so the GPU copy of a dropped mesh lives until the next draw. Meshes in
    // the batches cannot expire meanwhile, as the batches share ownership of them.
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.source.expired(); });
    std::erase_if(skinnedMeshes_, [](const auto& entry) { return entry.second.source.expired(); });
    const auto& background = lighting.background;
    glViewport(0, 0, view.width, view.height);
    glClearColor(background[0], background[1], background[2], 1.0f);
    glClearDepth(1.0);
    // The clear of depth obeys the depth mask, which is why the mask is switched back on at the
    // end of draw(): left off, the next frame would keep this frame's depths.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Less or equal, so a surface exactly at the far plane, at the cleared depth of 1, still
    // shows.
    glDepthFunc(GL_LEQUAL);
    // Meshes face outward where their triangles run clockwise seen from outside (a ring seen from both
    // sides carries both windings); the camera's mirrored view turns that counter-clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    // Runs before the first draw. The result has one entry per batch, at the same index, with -1
    // for a batch that is not in the shared buffer.
    const std::vector<std::ptrdiff_t> firstTexel = uploadSkinnedBones(batches);
    // Two passes over the same list. Blended surfaces are tested against the opaque depths but
    // write none, so they do not hide one another; they blend in the order of the list, as nothing
    // sorts them.
    for (bool blended : {false, true}) {
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        for (std::size_t i = 0; i < batches.size(); ++i) {
            const RenderBatch& batch = batches[i];
            if (batch.skinnedMesh) {
                // Skinned batches belong to the opaque pass whatever their material, and are
                // passed over in the second.
                if (!blended) {
                    drawSkinnedBatch(view, lighting, batch, firstTexel[i]);
                    // A crowd's batch goes to the driver at once: a software rasterizer's threads draw it
                    // while the next one is set up, instead of all of them after the frame's last call.
                    glFlush();
                }
                continue;
            }
            const ShaderProgram program = batch.material ? batch.material->program() : ShaderProgram::Default;
            if (isBlendedProgram(program) == blended) {
                drawBatch(view, lighting, batch);
            }
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

const GlProgram& SceneRenderer::useProgram(const RenderView& view, const RenderLighting& lighting,
                                           ShaderProgram program, const Material* material) {
    const GlProgram& gl = slotOf(program).gl;
    bindProgram(gl, isTwoSidedProgram(program), view, lighting, material);
    return gl;
}

void SceneRenderer::bindProgram(const GlProgram& gl, bool twoSided, const RenderView& view,
                                const RenderLighting& lighting, const Material* material) {
    // Set both ways each time, because the previous batch may have left culling in the other
    // state.
    if (twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    glUseProgram(gl.handle());
    glUniformMatrix4fv(gl.uniformLocation("uViewProjection"), 1, GL_FALSE, view.viewProjection.data());
    setVector3(gl, "uTowardSun", lighting.towardSun);
    setVector3(gl, "uSunColor", lighting.sunColor);
    setVector3(gl, "uSkyColor", lighting.skyColor);
    setVector3(gl, "uHazeColor", lighting.hazeColor);
    // The haze's start, end and greatest strength travel as one vector.
    setVector3(gl, "uHaze", {lighting.hazeStart, lighting.hazeEnd, lighting.hazeMost});
    setVector3(gl, "uEye", view.eye);
    for (const auto& [uniform, parameter] : materialVectors) {
        const int location = gl.uniformLocation(uniform);
        // A program without this uniform gives -1 and the material is not asked. The other
        // uniforms need no such test, since OpenGL ignores a value set at location -1.
        if (location >= 0) {
            const LinearRgba value = material ? material->vector(parameter) : kWhite;
            glUniform4f(location, value.r, value.g, value.b, value.a);
        }
    }
    glUniform1i(gl.uniformLocation("uInstances"), 0);
    glActiveTexture(GL_TEXTURE0);
    // drawInstanceRuns attaches its buffer to the texture bound here, so it must follow
    // bindProgram with no other buffer texture bound between. drawSkinnedBatch binds another only
    // on the path that does not call it.
    glBindTexture(GL_TEXTURE_BUFFER, instanceTexture_);
}

// Splits the instances into runs that fit one buffer texture, and draws each run from a fresh
// upload. fill(instance, out) writes one instance's texels, numbered across the whole batch, while
// draw(count) gets only the size of the run, as each run starts again at texel 0.
template <typename Fill, typename Draw>
void SceneRenderer::drawInstanceRuns(std::size_t instances, int stride, Fill fill, Draw draw) {
    const auto texels = static_cast<std::size_t>(stride);
    // With a limit of 65536 texels and a stride of 6, a run holds 10922 instances. The lower bound
    // of 1 keeps the loop moving when a single instance is larger than the limit.
    const std::size_t perDraw =
        std::max<std::size_t>(1, static_cast<std::size_t>(mostInstanceTexels_) / texels);
    for (std::size_t first = 0; first < instances; first += perDraw) {
        const std::size_t count = std::min(perDraw, instances - first);
        // Zeroed for each run, so floats that fill leaves alone, such as the padding after the
        // custom floats, are 0 and not remains of an earlier batch.
        scratch_.assign(count * texels * 4, 0.0f);
        for (std::size_t i = 0; i < count; ++i) {
            fill(first + i, scratch_.data() + i * texels * 4);
        }
        glBindBuffer(GL_TEXTURE_BUFFER, instanceBuffer_);
        // New storage for each run: draws already issued keep the data they were given, though the
        // buffer name is the same.
        glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                     scratch_.data(), GL_STREAM_DRAW);
        glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, instanceBuffer_);
        draw(static_cast<int>(count));
    }
}

void SceneRenderer::drawBatch(const RenderView& view, const RenderLighting& lighting,
                              const RenderBatch& batch) {
    const std::size_t instances = batch.instanceCount();
    const std::size_t customCount = static_cast<std::size_t>(std::max(batch.customFloatCount, 0));
    // A batch that is empty, has no mesh or is short of custom floats is skipped whole, so the
    // copies below stay inside their vectors. 3 instances of 5 custom floats need at least 15.
    if (instances == 0 || !batch.mesh || batch.customFloats.size() < instances * customCount) {
        return;
    }
    const GpuMesh& mesh = uploaded(batch.mesh);
    const ShaderProgram program = batch.material ? batch.material->program() : ShaderProgram::Default;
    const GlProgram& gl = useProgram(view, lighting, program, batch.material.get());
    // The skinned program reads bone rows instead of transform columns, so its instance data is
    // laid out elsewhere.
    if (program == ShaderProgram::Skinned) {
        drawRigidInSkinnedProgram(gl, batch, mesh);
        return;
    }
    const int stride = texelsPerInstance(batch.customFloatCount);
    glUniform1i(gl.uniformLocation("uStride"), stride);
    glUniform1i(gl.uniformLocation("uCustomCount"), batch.customFloatCount);
    // The transform fills floats 0 to 15 and the custom floats follow from 16. With 5 of them the
    // stride is 6 texels or 24 floats, and floats 21 to 23 stay 0.
    drawInstanceRuns(
        instances, stride,
        [&](std::size_t instance, float* out) {
            std::copy_n(batch.transforms.data() + instance * 16, 16, out);
            std::copy_n(batch.customFloats.data() + instance * customCount, customCount, out + 16);
        },
        [&](int count) { mesh.drawInstances(count); });
}

// A static mesh given the skinned material: every vertex on one bone, the instance's own transform.
void SceneRenderer::drawRigidInSkinnedProgram(const GlProgram& gl, const RenderBatch& batch,
                                              const GpuMesh& mesh) {
    glUniform1i(gl.uniformLocation("uStride"), boneTexels);
    glUniform1i(gl.uniformLocation("uFirstTexel"), 0);
    // Where a mesh's vertex array leaves attributes 6 and 7 disabled, each vertex gets these
    // values: index 0 in the first, and the full weight of 1 on it in the second.
    glVertexAttrib4f(6, 0, 0, 0, 0);
    glVertexAttrib4f(7, 1, 0, 0, 0);
    drawInstanceRuns(
        batch.instanceCount(), boneTexels,
        [&](std::size_t instance, float* out) {
            writeBoneRows(batch.transforms.data() + instance * 16, out);
        },
        [&](int count) { mesh.drawInstances(count); });
}

// The bone count of a batch fit to draw, or 0 for one to skip: no instances, no skeleton or bones,
// too few matrices, or a section the mesh does not have. 2 instances of 20 bones need 640 floats.
// The batch must have a skinned mesh. Upload and draw both ask here, so they agree on what is
// skipped.
std::size_t SceneRenderer::skinnedBoneCount(const RenderBatch& batch) {
    const SkeletalMesh& skeletal = *batch.skinnedMesh;
    const std::size_t bones = skeletal.skeleton() ? skeletal.skeleton()->boneCount() : 0;
    const std::size_t instances = batch.instanceCount();
    if (instances == 0 || bones == 0 || batch.boneMatrices.size() < instances * bones * 16 ||
        batch.section >= skeletal.sections().size()) {
        return 0;
    }
    return bones;
}

// Every skinned batch's bones go up in one buffer per frame, so the driver never waits for a draw before
// the next batch's bones replace the last.
std::vector<std::ptrdiff_t> SceneRenderer::uploadSkinnedBones(std::span<const RenderBatch> batches) {
    std::vector<std::ptrdiff_t> firstTexel(batches.size(), -1);
    skinnedScratch_.clear();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const RenderBatch& batch = batches[i];
        const std::size_t bones = batch.skinnedMesh ? skinnedBoneCount(batch) : 0;
        const std::size_t matrices = batch.instanceCount() * bones;
        const std::size_t start = skinnedScratch_.size();
        // A batch that would pass the texture limit is left out, and drawSkinnedBatch uploads it
        // by itself. The loop goes on, as a smaller batch later in the list may still fit.
        if (bones == 0 ||
            (start + matrices * boneFloats) / 4 > static_cast<std::size_t>(mostInstanceTexels_)) {
            continue;
        }
        // A matrix takes 12 floats, so each start is a whole texel. If the first batch has 2
        // instances of 20 bones, it fills 480 floats and the second starts at texel 120.
        firstTexel[i] = static_cast<std::ptrdiff_t>(start / 4);
        skinnedScratch_.resize(start + matrices * boneFloats);
        writeBonesRows(batch.boneMatrices.data(), matrices, skinnedScratch_.data() + start);
    }
    if (!skinnedScratch_.empty()) {
        glBindBuffer(GL_TEXTURE_BUFFER, skinnedBuffer_);
        glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(skinnedScratch_.size() * sizeof(float)),
                     skinnedScratch_.data(), GL_STREAM_DRAW);
        glBindTexture(GL_TEXTURE_BUFFER, skinnedTexture_);
        glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, skinnedBuffer_);
    }
    return firstTexel;
}

void SceneRenderer::drawSkinnedBatch(const RenderView& view, const RenderLighting& lighting,
                                     const RenderBatch& batch, std::ptrdiff_t firstTexel) {
    const std::size_t bones = skinnedBoneCount(batch);
    if (bones == 0) {
        return;
    }
    const SkinnedGpuMesh& mesh = uploaded(batch.skinnedMesh);
    // A slot given a material of another program still shows the figure, in the skinned defaults.
    const Material* material = batch.material && batch.material->program() == ShaderProgram::Skinned
                                   ? batch.material.get()
                                   : skinnedMaterial().get();
    // A faceted mesh has its own vertex form and needs the program written for it; both programs
    // are given the same uniforms and material.
    const GlProgram& gl = mesh.isFaceted() ? facetedSkinned_ : slotOf(ShaderProgram::Skinned).gl;
    bindProgram(gl, isTwoSidedProgram(ShaderProgram::Skinned), view, lighting, material);
    const int stride = boneTexels * static_cast<int>(bones);
    glUniform1i(gl.uniformLocation("uStride"), stride);
    if (firstTexel >= 0) {
        // Replaces the instance texture that bindProgram bound, so the shader reads the shared
        // buffer from this batch's first texel. The batch is known to fit, so one draw covers its
        // instances.
        glBindTexture(GL_TEXTURE_BUFFER, skinnedTexture_);
        glUniform1i(gl.uniformLocation("uFirstTexel"), static_cast<int>(firstTexel));
        mesh.drawSection(batch.section, static_cast<int>(batch.instanceCount()));
        return;
    }
    // Too many bones for the frame's buffer: this batch goes up on its own.
    glUniform1i(gl.uniformLocation("uFirstTexel"), 0);
    // Instances are still split into runs here: at 60 bones the stride is 180 texels, so a limit
    // of 65536 allows 364 figures a draw.
    drawInstanceRuns(
        batch.instanceCount(), stride,
        [&](std::size_t instance, float* out) {
            writeBonesRows(batch.boneMatrices.data() + instance * bones * 16, bones, out);
        },
        [&](int count) { mesh.drawSection(batch.section, count); });
}

} // namespace tavro::platform
