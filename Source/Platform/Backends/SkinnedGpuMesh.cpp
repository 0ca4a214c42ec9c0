#include "Platform/Backends/SkinnedGpuMesh.h"

#include "Platform/Animation/SkeletalMesh.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace tavro::platform {
namespace {

// Position 3, normal 3, colour 4, bones 4, weights 4; the locations agree with the programs' common
// vertex stage (0 position, 1 normal, 5 colour), the bones and weights follow at 6 and 7.
constexpr int floatsPerVertex = 18;

} // namespace

SkinnedGpuMesh::SkinnedGpuMesh(const SkeletalMesh& mesh) {
    // Vertices that agree in every value are stored once, so the driver shades each such vertex once.
    std::vector<float> data;
    std::vector<std::uint32_t> uploadedIndex;
    std::map<std::array<float, floatsPerVertex>, std::uint32_t> seen;
    uploadedIndex.reserve(mesh.vertices().size());
    for (const SkinnedVertex& v : mesh.vertices()) {
        const std::array<float, floatsPerVertex> values = {static_cast<float>(v.position.x),
                                                           static_cast<float>(v.position.y),
                                                           static_cast<float>(v.position.z),
                                                           static_cast<float>(v.normal.x),
                                                           static_cast<float>(v.normal.y),
                                                           static_cast<float>(v.normal.z),
                                                           v.color.r,
                                                           v.color.g,
                                                           v.color.b,
                                                           v.color.a,
                                                           static_cast<float>(v.bones[0]),
                                                           static_cast<float>(v.bones[1]),
                                                           static_cast<float>(v.bones[2]),
                                                           static_cast<float>(v.bones[3]),
                                                           v.weights[0],
                                                           v.weights[1],
                                                           v.weights[2],
                                                           v.weights[3]};
        auto [at, added] = seen.try_emplace(values, static_cast<std::uint32_t>(seen.size()));
        if (added) {
            data.insert(data.end(), values.begin(), values.end());
        }
        uploadedIndex.push_back(at->second);
    }
    std::vector<std::uint32_t> indices;
    for (const SkinnedSection& section : mesh.sections()) {
        sections_.push_back({indices.size(), static_cast<int>(section.indices.size())});
        for (std::uint32_t index : section.indices) {
            indices.push_back(uploadedIndex[index]);
        }
    }
    buffers_ = std::make_unique<IndexedVertexBuffers>(
        data, indices, std::initializer_list<FloatAttribute>{{0, 3, 0}, {1, 3, 3}, {5, 4, 6}, {6, 4, 10}, {7, 4, 14}},
        floatsPerVertex);
}

void SkinnedGpuMesh::drawSection(std::size_t section, int instances) const {
    if (section >= sections_.size() || sections_[section].count == 0) {
        return;
    }
    buffers_->drawInstances(sections_[section].first, sections_[section].count, instances);
}

} // namespace tavro::platform
