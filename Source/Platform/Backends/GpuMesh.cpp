/*
 * Turns a mesh's triangle corners into an indexed vertex buffer. The constructor flattens each
 * corner to 16 floats, looks it up in a hash map and stores it only when new, while every corner
 * adds one index. drawInstances() then draws those indices through the buffers built here.
 */
#include "Platform/Backends/GpuMesh.h"

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tavro::platform {
namespace {

// Position 3, normal 3, three UV channels of 2, colour 4.
constexpr int floatsPerCorner = 16;
using CornerValues = std::array<float, floatsPerCorner>;

// Agrees with the floats' own equality: both zeros hash alike.
struct CornerValuesHash {
    std::size_t operator()(const CornerValues& values) const {
        std::uint64_t hash = 14695981039346656037ull;
        for (const float value : values) {
            // Zero and minus zero compare equal but differ in their bits, so both are hashed as
            // plain zero; otherwise equal corners could land in different buckets and be stored
            // twice.
            hash = (hash ^ std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value)) * 1099511628211ull;
        }
        // Folds high bits into the low ones, which also keeps some of them where size_t is
        // narrower.
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }
};

} // namespace

// The count kept is of all corners, which is the index count to draw, not the number of distinct
// vertices. Two triangles sharing an edge with equal values have 6 corners: 4 vertices (64 floats)
// and 6 indices.
GpuMesh::GpuMesh(const RuntimeMesh& mesh) : corners_(static_cast<int>(mesh.corners().size())) {
    // Corners that agree in every value are stored once, so the driver shades each such vertex once.
    std::vector<float> data;
    std::vector<std::uint32_t> indices;
    std::unordered_map<CornerValues, std::uint32_t, CornerValuesHash> seen;
    indices.reserve(mesh.corners().size());
    seen.reserve(mesh.corners().size());
    const auto positions = mesh.positions();
    for (const MeshCorner& corner : mesh.corners()) {
        const Vector3& p = positions[corner.vertex];
        const CornerValues values = {static_cast<float>(p.x),
                                     static_cast<float>(p.y),
                                     static_cast<float>(p.z),
                                     static_cast<float>(corner.normal.x),
                                     static_cast<float>(corner.normal.y),
                                     static_cast<float>(corner.normal.z),
                                     static_cast<float>(corner.uv[0].x),
                                     static_cast<float>(corner.uv[0].y),
                                     static_cast<float>(corner.uv[1].x),
                                     static_cast<float>(corner.uv[1].y),
                                     static_cast<float>(corner.uv[2].x),
                                     static_cast<float>(corner.uv[2].y),
                                     corner.color.r,
                                     corner.color.g,
                                     corner.color.b,
                                     corner.color.a};
        // The map's size before insertion is the next free vertex number, matching the order in
        // which values are appended to the data. A repeated corner gets the number stored at its
        // first appearance.
        auto [at, added] = seen.try_emplace(values, static_cast<std::uint32_t>(seen.size()));
        if (added) {
            data.insert(data.end(), values.begin(), values.end());
        }
        indices.push_back(at->second);
    }
    // Each entry is location, float count and offset, in the order of the values above: the last
    // starts at 12 and takes 4, filling the 16.
    buffers_ = std::make_unique<IndexedVertexBuffers>(
        data, indices,
        std::initializer_list<FloatAttribute>{
            {0, 3, 0}, {1, 3, 3}, {2, 2, 6}, {3, 2, 8}, {4, 2, 10}, {5, 4, 12}},
        floatsPerCorner);
}

void GpuMesh::drawInstances(int instances) const {
    buffers_->drawInstances(0, corners_, instances);
}

} // namespace tavro::platform
