#pragma once

#include "Platform/Scene/SceneColors.h"
#include "Platform/World/Vectors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace tavro::platform {

inline constexpr int kMostUvChannels = 3;

// One corner of one triangle. Corners are never shared, so normals, tangents and texture coordinates can
// change from one triangle to the next along a shared vertex (flat shading).
struct MeshCorner {
    std::uint32_t vertex = 0;
    Vector3 normal;
    Vector3 tangent;
    float binormalSign = 1;
    std::array<Vector2, kMostUvChannels> uv{};
    LinearRgba color = kWhite;
};

// The box around a mesh's vertices; not valid for a mesh without vertices.
struct MeshBounds {
    Vector3 min;
    Vector3 max;
    bool valid = false;

    Vector3 size() const { return {max.x - min.x, max.y - min.y, max.z - min.z}; }
};

// A mesh being built: vertex positions shared by index, triangles of three corners each, a number of
// texture coordinate channels and one material slot name. Triangle t owns corners 3t, 3t + 1 and 3t + 2.
// A triangle (a, b, c) faces the side of (c - a) x (b - a); the other side is its back.
class RuntimeMesh {
public:
    // The channel count is held to 1..kMostUvChannels.
    explicit RuntimeMesh(int uvChannelCount = 1);

    // Room for that many vertices and triangles, for a builder that knows roughly how many it adds.
    void reserve(std::size_t vertices, std::size_t triangles);
    std::uint32_t addVertex(Vector3 position);
    // The new triangle's number; nothing is added when a vertex does not exist.
    std::optional<std::uint32_t> addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    std::size_t vertexCount() const { return positions_.size(); }
    std::size_t triangleCount() const { return corners_.size() / 3; }
    std::span<const Vector3> positions() const { return positions_; }
    std::span<const MeshCorner> corners() const { return corners_; }
    // Corner k (0..2) of a triangle.
    MeshCorner& corner(std::uint32_t triangle, int k) { return corners_[triangle * 3 + k]; }
    const MeshCorner& corner(std::uint32_t triangle, int k) const { return corners_[triangle * 3 + k]; }
    std::span<MeshCorner> corners() { return corners_; }

    int uvChannelCount() const { return uvChannelCount_; }
    const std::string& materialSlotName() const { return materialSlotName_; }
    void setMaterialSlotName(std::string name) { materialSlotName_ = std::move(name); }

    MeshBounds bounds() const;

private:
    std::vector<Vector3> positions_;
    std::vector<MeshCorner> corners_;
    int uvChannelCount_;
    std::string materialSlotName_;
};

} // namespace tavro::platform
