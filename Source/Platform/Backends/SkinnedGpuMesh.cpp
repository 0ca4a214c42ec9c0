/*
 * Turns a skeletal mesh into one vertex buffer and one index buffer. The constructor first settles
 * which of two vertex layouts the mesh gets, then uploadOnce drops duplicate vertices and returns
 * a table from old index to new. The sections' indices go through that table and are laid end to
 * end, with each section's start and count kept for drawSection. The float count, the order in
 * valuesOf and the attribute list of a layout have to change together.
 */
#include "Platform/Backends/SkinnedGpuMesh.h"

#include "Platform/Animation/SkeletalMesh.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace tavro::platform {
namespace {

// Weighted: position 3, normal 3, colour 4, bones 4, weights 4; the locations agree with the programs'
// common vertex stage (0 position, 1 normal, 5 colour), the bones and weights follow at 6 and 7.
constexpr std::size_t weightedFloats = 18;
// Faceted: position 3, colour 4, the one bone at 6.
constexpr std::size_t facetedFloats = 8;
// How far a corner's normal may lean from its face's and still count as flat shading.
constexpr double kFlatCosine = 0.999;

// Looks at the first weight only, because the faceted layout uploads bones[0] and no weight. A
// vertex bound wholly through another slot fails here and sends the mesh to the weighted layout.
bool onOneBone(const SkinnedVertex& v) {
    return v.weights[0] >= 1.0f;
}

// The triangle's corners share one colour and carry its face's own normal, the one facing the side it is
// seen from (our triangles run clockwise seen from their front).
bool isFlatTriangle(const std::vector<SkinnedVertex>& vertices, const std::uint32_t* corners) {
    const SkinnedVertex& a = vertices[corners[0]];
    const SkinnedVertex& b = vertices[corners[1]];
    const SkinnedVertex& c = vertices[corners[2]];
    // Taking c - a before b - a makes a clockwise triangle's normal face its viewer: a (0,0,0), b
    // (0,1,0), c (1,0,0) gives (0,0,1).
    const Vector3 face = (c.position - a.position).cross(b.position - a.position);
    // A triangle without area covers no pixels, so it has no say in the layout, and it has no
    // direction to normalize.
    if (face.lengthSquared() <= 0) {
        return true;
    }
    const Vector3 unit = face.normalized();
    return std::all_of(corners, corners + 3, [&](std::uint32_t i) {
        const SkinnedVertex& v = vertices[i];
        // A zero normal fails before it would be normalized. The cosine of 0.999 allows a lean of
        // about 2.5 degrees.
        return v.color == a.color && v.normal.lengthSquared() > 0 &&
               unit.dot(v.normal.normalized()) >= kFlatCosine;
    });
}

// One blended vertex or one smooth triangle makes the whole mesh weighted, since all sections
// share one buffer and so one layout.
bool isFacetedMesh(const SkeletalMesh& mesh) {
    const std::vector<SkinnedVertex>& vertices = mesh.vertices();
    if (!std::all_of(vertices.begin(), vertices.end(), onOneBone)) {
        return false;
    }
    return std::all_of(mesh.sections().begin(), mesh.sections().end(), [&](const SkinnedSection& section) {
        // Adding 2 to t, not subtracting it from the size, keeps an empty section from wrapping
        // round; one or two left-over indices are ignored.
        for (std::size_t t = 0; t + 2 < section.indices.size(); t += 3) {
            if (!isFlatTriangle(vertices, &section.indices[t])) {
                return false;
            }
        }
        return true;
    });
}

template <std::size_t N> std::array<float, N> valuesOf(const SkinnedVertex& v);

// Leaving the normal out is what lets faces share corners: a cube of one colour and bone comes
// with 24 vertices when each face has its own normals, and goes up with 8.
template <> std::array<float, facetedFloats> valuesOf(const SkinnedVertex& v) {
    return {static_cast<float>(v.position.x),
            static_cast<float>(v.position.y),
            static_cast<float>(v.position.z),
            v.color.r,
            v.color.g,
            v.color.b,
            v.color.a,
            static_cast<float>(v.bones[0])};
}

// The attribute offsets 0, 3, 6, 10 and 14 in the constructor follow this order.
template <> std::array<float, weightedFloats> valuesOf(const SkinnedVertex& v) {
    return {static_cast<float>(v.position.x),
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
}

// Vertices that agree in every uploaded value are stored once, so the driver shades each such vertex once.
template <std::size_t N>
std::vector<std::uint32_t> uploadOnce(const std::vector<SkinnedVertex>& vertices, std::vector<float>& data) {
    std::vector<std::uint32_t> uploadedIndex;
    std::map<std::array<float, N>, std::uint32_t> seen;
    uploadedIndex.reserve(vertices.size());
    for (const SkinnedVertex& v : vertices) {
        const std::array<float, N> values = valuesOf<N>(v);
        // The size is taken before the insertion, so a new vertex gets the next free number, which
        // is also its place in data. Vertices A, B, A store A and B and return 0, 1, 0.
        auto [at, added] = seen.try_emplace(values, static_cast<std::uint32_t>(seen.size()));
        if (added) {
            data.insert(data.end(), values.begin(), values.end());
        }
        uploadedIndex.push_back(at->second);
    }
    return uploadedIndex;
}

} // namespace

SkinnedGpuMesh::SkinnedGpuMesh(const SkeletalMesh& mesh) : faceted_(isFacetedMesh(mesh)) {
    std::vector<float> data;
    const std::vector<std::uint32_t> uploadedIndex = faceted_
                                                         ? uploadOnce<facetedFloats>(mesh.vertices(), data)
                                                         : uploadOnce<weightedFloats>(mesh.vertices(), data);
    std::vector<std::uint32_t> indices;
    for (const SkinnedSection& section : mesh.sections()) {
        // Recorded before the section's own indices are added, so first counts indices, not bytes:
        // sections of 6 and 9 indices become {0, 6} and {6, 9}.
        sections_.push_back({indices.size(), static_cast<int>(section.indices.size())});
        for (std::uint32_t index : section.indices) {
            indices.push_back(uploadedIndex[index]);
        }
    }
    if (faceted_) {
        // Each triple is location, number of floats, offset in floats: {6, 1, 7} feeds the single
        // bone from the eighth float.
        buffers_ = std::make_unique<IndexedVertexBuffers>(
            data, indices, std::initializer_list<FloatAttribute>{{0, 3, 0}, {5, 4, 3}, {6, 1, 7}},
            facetedFloats);
    } else {
        buffers_ = std::make_unique<IndexedVertexBuffers>(
            data, indices,
            std::initializer_list<FloatAttribute>{{0, 3, 0}, {1, 3, 3}, {5, 4, 6}, {6, 4, 10}, {7, 4, 14}},
            weightedFloats);
    }
}

void SkinnedGpuMesh::drawSection(std::size_t section, int instances) const {
    // Empty sections keep their entry so that section numbers stay those of the mesh; they are
    // passed over here.
    if (section >= sections_.size() || sections_[section].count == 0) {
        return;
    }
    buffers_->drawInstances(sections_[section].first, sections_[section].count, instances);
}

} // namespace tavro::platform
