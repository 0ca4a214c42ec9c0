/*
 * Builds indexed triangle geometry: vertices go in first, then triangles that refer to them by
 * number, and the bounds are worked out from the positions on request.
 */
#include "Platform/Scene/RuntimeMesh.h"

#include <algorithm>

namespace tavro::platform {

RuntimeMesh::RuntimeMesh(int uvChannelCount)
    : uvChannelCount_(std::clamp(uvChannelCount, 1, kMostUvChannels)) {}

std::uint32_t RuntimeMesh::addVertex(Vector3 position) {
    positions_.push_back(position);
    return static_cast<std::uint32_t>(positions_.size() - 1);
}

std::optional<std::uint32_t> RuntimeMesh::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const std::size_t count = positions_.size();
    if (a >= count || b >= count || c >= count) {
        // Refusing before the first push keeps the corner count a multiple of three, which
        // triangleCount() and corner() rely on.
        return std::nullopt;
    }
    // Taken before the corners go in: with 6 corners stored, the new triangle is number 2.
    const auto triangle = static_cast<std::uint32_t>(triangleCount());
    for (std::uint32_t vertex : {a, b, c}) {
        MeshCorner corner;
        corner.vertex = vertex;
        corners_.push_back(corner);
    }
    return triangle;
}

MeshBounds RuntimeMesh::bounds() const {
    MeshBounds bounds;
    if (positions_.empty()) {
        return bounds;
    }
    // Starting from a real vertex keeps the origin out of a box that does not reach it.
    bounds.min = bounds.max = positions_.front();
    for (const Vector3& p : positions_) {
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y), std::min(bounds.min.z, p.z)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y), std::max(bounds.max.z, p.z)};
    }
    bounds.valid = true;
    return bounds;
}

} // namespace tavro::platform
