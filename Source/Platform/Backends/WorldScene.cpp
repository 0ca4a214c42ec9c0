#include "Platform/Backends/WorldScene.h"

#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/World/Matrix4.h"

namespace tavro::platform {
namespace {

void appendMatrix(std::vector<float>& out, const Matrix4& matrix) {
    const std::array<float, 16> floats = matrix.toFloats();
    out.insert(out.end(), floats.begin(), floats.end());
}

} // namespace

std::vector<RenderBatch> gatherMeshBatches(const World& world, const std::array<float, 3>& eye) {
    std::vector<RenderBatch> batches;
    const Vector3 viewer{eye[0], eye[1], eye[2]};
    for (const MeshComponent* component : world.componentsOfType<MeshComponent>()) {
        if (!component->isShown() || !component->mesh()) {
            continue;
        }
        RenderBatch batch{component->mesh(), component->material(0), 0, {}, {}};
        const Transform place = component->worldTransform();
        if (const auto* instanced = dynamic_cast<const InstancedMeshComponent*>(component)) {
            const std::size_t count = instanced->customDataCount();
            const std::span<const Transform> instances = instanced->instanceTransforms();
            const std::span<const float> custom = instanced->allCustomData();
            const double cullEnd = instanced->cullEnd();
            batch.customFloatCount = static_cast<int>(count);
            batch.transforms.reserve(instances.size() * 16);
            batch.customFloats.reserve(custom.size());
            const Matrix4 componentMatrix = Matrix4::fromTransform(place);
            for (std::size_t i = 0; i < instances.size() && (i + 1) * count <= custom.size(); ++i) {
                const Matrix4 matrix = componentMatrix * Matrix4::fromTransform(instances[i]);
                if (cullEnd > 0 && (matrix.transformPoint({0, 0, 0}) - viewer).length() > cullEnd) {
                    continue;
                }
                appendMatrix(batch.transforms, matrix);
                batch.customFloats.insert(batch.customFloats.end(),
                                          custom.begin() + static_cast<std::ptrdiff_t>(i * count),
                                          custom.begin() + static_cast<std::ptrdiff_t>((i + 1) * count));
            }
        } else {
            appendMatrix(batch.transforms, Matrix4::fromTransform(place));
        }
        if (batch.instanceCount() > 0) {
            batches.push_back(std::move(batch));
        }
    }
    return batches;
}

std::vector<WorldTextRun> gatherTextRuns(const World& world) {
    std::vector<WorldTextRun> runs;
    for (const TextComponent* component : world.componentsOfType<TextComponent>()) {
        if (!component->isShown() || component->text().empty() || component->worldSize() <= 0) {
            continue;
        }
        runs.push_back({Matrix4::fromTransform(component->worldTransform()).toFloats(), component->text(),
                        static_cast<float>(component->worldSize()), component->color(),
                        component->horizontalAlignment(), component->verticalAlignment()});
    }
    return runs;
}

} // namespace tavro::platform
