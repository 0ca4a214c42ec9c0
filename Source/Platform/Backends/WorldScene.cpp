/*
 * Collects what a view of the world has to draw. gatherMeshBatches makes a view frustum, gives
 * each mesh component in sight a batch of its own, with one transform for each instance kept, and
 * then has gatherSkeletalBatches append the skinned figures, joined where mesh, section and
 * material agree. Within a batch, transforms, custom floats and bone matrices are parallel arrays
 * filled in the same instance order, so whatever skips an instance has to skip it in all of them.
 * Text runs are gathered separately and are not tested against the view.
 */
#include "Platform/Backends/WorldScene.h"

#include "Platform/Animation/SkeletalMesh.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"
#include "Platform/World/Matrix4.h"

#include <algorithm>
#include <cmath>

namespace tavro::platform {
namespace {

void appendMatrix(std::vector<float>& out, const Matrix4& matrix) {
    const std::array<float, 16> floats = matrix.toFloats();
    out.insert(out.end(), floats.begin(), floats.end());
}

// a * b as floats, summed in Matrix4's order: every bone of every figure takes this each frame.
void appendProduct(std::vector<float>& out, const Matrix4& a, const Matrix4& b) {
    const std::array<double, 16>& x = a.elements();
    const std::array<double, 16>& y = b.elements();
    const std::size_t at = out.size();
    out.resize(at + 16);
    // Taken after the resize, which may move the vector's storage.
    float* product = out.data() + at;
    for (int column = 0; column < 4; ++column) {
        const double* c = y.data() + column * 4;
        for (int row = 0; row < 4; ++row) {
            // Matrices are stored column by column, so the element at a row and column is at
            // column * 4 + row, and x[4 + row] belongs to a's second column. The sum is made in
            // doubles and narrowed once at the end.
            product[column * 4 + row] = static_cast<float>(x[row] * c[0] + x[4 + row] * c[1] +
                                                           x[8 + row] * c[2] + x[12 + row] * c[3]);
        }
    }
}

// The six planes of the view's frustum (inside where a x + b y + c z + d >= 0), each of unit normal.
class ViewFrustum {
public:
    explicit ViewFrustum(const std::array<float, 16>& m) {
        // Reads a row out of a matrix stored by columns, hence the steps of 4.
        const auto row = [&](int r) { return std::array<double, 4>{m[r], m[4 + r], m[8 + r], m[12 + r]}; };
        const std::array<double, 4> w = row(3);
        for (int axis = 0; axis < 3; ++axis) {
            const std::array<double, 4> a = row(axis);
            for (double sign : {1.0, -1.0}) {
                std::array<double, 4> plane{};
                for (int k = 0; k < 4; ++k) {
                    // A point is inside when -w <= x <= w in clip space, and likewise for y and z.
                    // That is w + x >= 0 and w - x >= 0, so each plane is the fourth row plus or
                    // minus one of the others.
                    plane[k] = w[k] + sign * a[k];
                }
                const double length =
                    std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
                if (length > 0) {
                    // The offset d is divided too, which makes the plane's value a distance in
                    // world units that reaches can compare with a radius. A plane without a normal
                    // is left as it is, avoiding a division by zero.
                    for (double& value : plane) {
                        value /= length;
                    }
                }
                planes_[static_cast<std::size_t>(axis * 2 + (sign > 0 ? 0 : 1))] = plane;
            }
        }
    }
    // A sphere is ruled out only when it lies wholly behind one plane. One near a corner of the
    // frustum may pass although it is out of sight, which costs a draw but loses nothing visible.
    bool reaches(const Vector3& centre, double radius) const {
        for (const auto& p : planes_) {
            if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) {
                return false;
            }
        }
        return true;
    }

private:
    std::array<std::array<double, 4>, 6> planes_{};
};

// The sphere around the mesh's bounds as the matrix places it.
double placedRadius(const Matrix4& matrix, const MeshBounds& bounds) {
    // The longest column is the largest scale along any axis, so the sphere still holds the mesh
    // under uneven scaling. Bounds of 2 by 2 by 1 have a diagonal of 3; with scales 1, 3 and 2 the
    // radius is 3 * 0.5 * 3 = 4.5.
    double largestScale = 0;
    for (int column = 0; column < 3; ++column) {
        const Vector3 axis{matrix.at(0, column), matrix.at(1, column), matrix.at(2, column)};
        largestScale = std::max(largestScale, axis.length());
    }
    return (bounds.max - bounds.min).length() * 0.5 * largestScale;
}

// A pose may reach beyond the reference pose's bounds: a raised arm, a fallen figure.
constexpr double kPosedReach = 1.5;

// Two materials that draw alike: the same one, or instances of one parent with the same values of their own.
bool drawAlike(const Material* a, const Material* b) {
    // Also true when both are null, so figures without a material can share a batch.
    if (a == b) {
        return true;
    }
    // Materials without a parent match only as the same object, since there is no shared parent
    // that vouches for the rest of their values.
    return a != nullptr && b != nullptr && a->program() == b->program() && a->parent() == b->parent() &&
           a->parent() != nullptr && a->ownParameters() == b->ownParameters();
}

// Figures of one mesh whose materials draw alike go out as one batch of many instances: a crowd of one
// kind and colour is one draw, not one a figure.
void gatherSkeletalBatches(const World& world, const ViewFrustum& frustum,
                           std::vector<RenderBatch>& batches) {
    // The batches already in the list are for unskinned meshes; the search for a matching batch
    // starts after them.
    const std::size_t firstSkinned = batches.size();
    std::vector<float> bones;
    for (const SkeletalMeshComponent* component : world.componentsOfType<SkeletalMeshComponent>()) {
        const std::shared_ptr<const SkeletalMesh>& mesh = component->mesh();
        if (!component->isShown() || !mesh || component->skinMatrices().empty()) {
            continue;
        }
        const Matrix4 matrix = Matrix4::fromTransform(component->worldPlacement());
        const MeshBounds& bounds = mesh->bounds();
        // Meshes without valid bounds are not culled.
        if (bounds.valid && !frustum.reaches(matrix.transformPoint((bounds.min + bounds.max) * 0.5),
                                             placedRadius(matrix, bounds) * kPosedReach)) {
            continue;
        }
        // Worked out once for each figure, already multiplied by its placement, and then copied
        // for each of its sections.
        bones.clear();
        for (const Matrix4& bone : component->skinMatrices()) {
            appendProduct(bones, matrix, bone);
        }
        for (std::size_t section = 0; section < mesh->sections().size(); ++section) {
            std::shared_ptr<const Material> material = component->material(mesh->sections()[section].slot);
            const auto alike = std::find_if(batches.begin() + static_cast<std::ptrdiff_t>(firstSkinned),
                                            batches.end(), [&](const RenderBatch& b) {
                                                return b.skinnedMesh == mesh && b.section == section &&
                                                       drawAlike(b.material.get(), material.get());
                                            });
            // Looked up afresh for each section, because emplace_back may move the batches and
            // leave an older pointer dangling.
            RenderBatch* batch = nullptr;
            if (alike != batches.end()) {
                batch = &*alike;
            } else {
                batch = &batches.emplace_back();
                batch->material = std::move(material);
                batch->skinnedMesh = mesh;
                batch->section = section;
            }
            // Both arrays grow by one figure at a time, so with 40 bones a figure the third one's
            // matrices start at float 2 * 40 * 16 = 1280. This holds as long as figures of one
            // mesh bring equally many skin matrices.
            appendMatrix(batch->transforms, matrix);
            batch->boneMatrices.insert(batch->boneMatrices.end(), bones.begin(), bones.end());
        }
    }
}

} // namespace

std::vector<RenderBatch> gatherMeshBatches(const World& world, const RenderView& view) {
    std::vector<RenderBatch> batches;
    const Vector3 viewer{view.eye[0], view.eye[1], view.eye[2]};
    const ViewFrustum frustum(view.viewProjection);
    for (const MeshComponent* component : world.componentsOfType<MeshComponent>()) {
        if (!component->isShown() || !component->mesh()) {
            continue;
        }
        RenderBatch batch{component->mesh(), component->material(0), 0, {}, {}};
        const Transform place = component->worldPlacement();
        const MeshBounds& bounds = component->mesh()->bounds();
        const Vector3 boundsCentre = (bounds.min + bounds.max) * 0.5;
        const auto inView = [&](const Matrix4& matrix) {
            return !bounds.valid ||
                   frustum.reaches(matrix.transformPoint(boundsCentre), placedRadius(matrix, bounds));
        };
        if (const auto* instanced = dynamic_cast<const InstancedMeshComponent*>(component)) {
            const std::size_t count = instanced->customDataCount();
            const std::span<const Transform> instances = instanced->instanceTransforms();
            const std::span<const float> custom = instanced->allCustomData();
            const double cullEnd = instanced->cullEnd();
            batch.customFloatCount = static_cast<int>(count);
            batch.transforms.reserve(instances.size() * 16);
            batch.customFloats.reserve(custom.size());
            const Matrix4 componentMatrix = Matrix4::fromTransform(place);
            // Stops at the first instance whose custom values are incomplete: with 3 values each
            // and 8 in all, instances 0 and 1 are kept and instance 2 would need 9. With a count
            // of 0 the second test always passes.
            for (std::size_t i = 0; i < instances.size() && (i + 1) * count <= custom.size(); ++i) {
                const Matrix4 matrix = componentMatrix * Matrix4::fromTransform(instances[i]);
                // A cullEnd of zero or less means no distance limit. The distance is measured to
                // the instance's origin, not to its bounds.
                if ((cullEnd > 0 && (matrix.transformPoint({0, 0, 0}) - viewer).length() > cullEnd) ||
                    !inView(matrix)) {
                    continue;
                }
                appendMatrix(batch.transforms, matrix);
                // Copied only for instances that passed the tests, so the values stay in step with
                // the transforms.
                batch.customFloats.insert(batch.customFloats.end(),
                                          custom.begin() + static_cast<std::ptrdiff_t>(i * count),
                                          custom.begin() + static_cast<std::ptrdiff_t>((i + 1) * count));
            }
        } else if (const Matrix4 matrix = Matrix4::fromTransform(place); inView(matrix)) {
            appendMatrix(batch.transforms, matrix);
        }
        // A component whose instances were all culled leaves no batch behind.
        if (batch.instanceCount() > 0) {
            batches.push_back(std::move(batch));
        }
    }
    // Runs last, since it takes everything already in the list to be unskinned.
    gatherSkeletalBatches(world, frustum, batches);
    return batches;
}

std::vector<WorldTextRun> gatherTextRuns(const World& world) {
    std::vector<WorldTextRun> runs;
    for (const TextComponent* component : world.componentsOfType<TextComponent>()) {
        // Hidden, empty or sizeless text would draw nothing, so it gets no run.
        if (!component->isShown() || component->text().empty() || component->worldSize() <= 0) {
            continue;
        }
        runs.push_back({Matrix4::fromTransform(component->worldPlacement()).toFloats(), component->text(),
                        static_cast<float>(component->worldSize()), component->color(),
                        component->horizontalAlignment(), component->verticalAlignment()});
    }
    return runs;
}

} // namespace tavro::platform
