/*
 * Builds triangle meshes whose shading is worked out as each triangle is added, and numbers the
 * corners of a hex by direction. Vertices must be in the mesh before a triangle names them by
 * index; the box builder does both steps itself. Normals, tangents and texture coordinates are
 * stored per triangle corner, so triangles that share a vertex keep their own flat shading.
 */
#include "TavroSaga/Map/RuntimeMeshBuilding.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace tavro::saga {
namespace {

using platform::Vector3;

constexpr double kSmallestSquareLength = 1e-8;
constexpr double kFlatDeterminant = 1e-8;
constexpr double kUvScale = 0.28;
constexpr double kUvCentre = 0.5;
constexpr double kCentreTolerance = 0.0001;

// A unit vector stays exactly as it is; a vanishing one becomes zero.
Vector3 safeUnit(Vector3 v) {
    const double squareLength = v.lengthSquared();
    if (squareLength == 1.0) {
        return v;
    }
    if (squareLength < kSmallestSquareLength) {
        return {};
    }
    const double length = std::sqrt(squareLength);
    return v / length;
}

// On equal lengths the earlier edge wins.
Vector3 longestEdge(Vector3 e1, Vector3 e2, Vector3 e3) {
    Vector3 longest = e1;
    for (const Vector3& edge : {e2, e3}) {
        if (edge.lengthSquared() > longest.lengthSquared()) {
            longest = edge;
        }
    }
    return longest;
}

} // namespace

platform::RuntimeMesh NewRuntimeMeshDescription(int uvChannelCount) {
    platform::RuntimeMesh mesh(uvChannelCount);
    mesh.setMaterialSlotName(std::string(kRuntimeMeshSlotName));
    return mesh;
}

// Returns nothing when the mesh refuses the triangle, before any corner is touched. The normal is
// e2 x e1, so corners running clockwise as seen from +Z give one that points up.
std::optional<std::uint32_t> AppendShadedTriangle(platform::RuntimeMesh& mesh, std::uint32_t a,
                                                  std::uint32_t b, std::uint32_t c) {
    const std::optional<std::uint32_t> triangle = mesh.addTriangle(a, b, c);
    if (!triangle) {
        return std::nullopt;
    }
    const auto positions = mesh.positions();
    const Vector3 pA = positions[a];
    const Vector3 pB = positions[b];
    const Vector3 pC = positions[c];
    const Vector3 e1 = pB - pA;
    const Vector3 e2 = pC - pA;
    const Vector3 normal = safeUnit(e2.cross(e1));

    // Texture channel 0 is a scaled copy of X and Y, so this is its determinant.
    const double determinant = e1.x * e2.y - e2.x * e1.y;
    Vector3 tangent;
    Vector3 bitangent;
    if (std::abs(determinant) > kFlatDeterminant) {
        // Both vectors follow the slope of the triangle's plane, one along X and one along Y. With
        // e1 = (2, 0, 1) and e2 = (0, 2, 0) the determinant is 4 and the tangent is (1, 0, 0.5)
        // before it is cut to unit length.
        tangent = safeUnit({1.0, 0.0, (e1.z * e2.y - e2.z * e1.y) / determinant});
        bitangent = safeUnit({0.0, 1.0, (e2.z * e1.x - e1.z * e2.x) / determinant});
    } else {
        // Edge-on to the map plane, as the side walls are.
        tangent = safeUnit(longestEdge(e1, e2, pC - pB));
        bitangent = normal.cross(tangent);
    }
    // Compares the bitangent with normal x tangent: 1 for faces turned up, -1 for faces turned
    // down, and 1 in the edge-on case, where the two are the same vector.
    const float binormalSign = normal.cross(tangent).dot(bitangent) >= 0.0 ? 1.0f : -1.0f;

    for (int k = 0; k < 3; ++k) {
        platform::MeshCorner& corner = mesh.corner(*triangle, k);
        const Vector3 position = positions[corner.vertex];
        corner.normal = normal;
        corner.tangent = tangent;
        corner.binormalSign = binormalSign;
        corner.uv[0] = {position.x * kUvScale + kUvCentre, position.y * kUvScale + kUvCentre};
    }
    return triangle;
}

// Takes a centre and half extents, which must be positive for the faces to point outwards. The
// face table relies on the eight vertices getting consecutive indices from the first.
void AppendMeshBox(platform::RuntimeMesh& mesh, Vector3 c, Vector3 h) {
    const std::uint32_t first = mesh.addVertex({c.x - h.x, c.y - h.y, c.z - h.z});
    mesh.addVertex({c.x + h.x, c.y - h.y, c.z - h.z});
    mesh.addVertex({c.x + h.x, c.y + h.y, c.z - h.z});
    mesh.addVertex({c.x - h.x, c.y + h.y, c.z - h.z});
    mesh.addVertex({c.x - h.x, c.y - h.y, c.z + h.z});
    mesh.addVertex({c.x + h.x, c.y - h.y, c.z + h.z});
    mesh.addVertex({c.x + h.x, c.y + h.y, c.z + h.z});
    mesh.addVertex({c.x - h.x, c.y + h.y, c.z + h.z});
    // Bottom, top, then the four sides, each split along its first diagonal.
    constexpr std::array<std::array<std::uint32_t, 4>, 6> kFaces = {
        {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}}};
    for (const auto& face : kFaces) {
        AppendShadedTriangle(mesh, first + face[0], first + face[1], first + face[2]);
        AppendShadedTriangle(mesh, first + face[0], first + face[2], first + face[3]);
    }
}

std::shared_ptr<const platform::StaticMesh> CreateRuntimeStaticMesh(std::string name,
                                                                    platform::RuntimeMesh description) {
    return platform::makeStaticMesh(std::move(name), std::move(description));
}

std::int32_t HexCornerNumber(double x, double y) {
    // The centre has no direction, so points within the tolerance on both axes get 0, a number no
    // corner uses.
    if (std::abs(x) <= kCentreTolerance && std::abs(y) <= kCentreTolerance) {
        return 0;
    }
    constexpr float kDegreesPerRadian = static_cast<float>(180.0 / std::numbers::pi);
    float angle = static_cast<float>(std::atan2(y, x)) * kDegreesPerRadian;
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    // Ties round to even, in single precision.
    const auto sector = static_cast<std::int32_t>(std::nearbyint((angle - 30.0f) * 0.033333335f + 0.5f));
    const std::int32_t corner = sector >> 1;
    // An angle that rounds to 360 itself gives 12, then 6, and the wrap brings it back to corner
    // 1.
    return ((corner % 6) + 6) % 6 + 1;
}

} // namespace tavro::saga
