/*
 * Turns simple shapes into triangles of one shared mesh. A shape call lists local points and
 * triangles in whatever winding is handy and passes them to solid(), which places them, faces them
 * outward, shades them and records their triangle range. Round shapes first settle their side and
 * ring counts from the round detail. That value is read again by finish(), so it should be set
 * before the first shape and left alone. finish() hands over the mesh and, for a reduced sketch,
 * uses the recorded ranges to drop buried triangles.
 */
#include "Platform/Assets/MeshSketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavro::platform {
namespace {

// Any unit vector across the normal, preferring the X axis.
Vector3 tangentFor(Vector3 normal) {
    // Takes the part along the normal out of the X axis. A normal of (0, 0, 1) leaves (1, 0, 0),
    // but one of (1, 0, 0) leaves nothing to normalize, so the Y axis takes over when the rest is
    // nearly zero.
    const Vector3 acrossX = Vector3{1, 0, 0} - normal * normal.x;
    if (acrossX.lengthSquared() > 1e-6) {
        return acrossX.normalized();
    }
    return (Vector3{0, 1, 0} - normal * normal.y).normalized();
}

// How far inside every face of a solid a point must lie to count as buried: a face that only touches
// another solid's surface stays.
constexpr double kBuriedDepth = 1e-3;
// Round solids this small are a couple of pixels across at map distance: reduced, they get four sides and
// the fewest rings.
constexpr double kSmallRoundRadius = 4;
constexpr int kSmallRoundSides = 4;

} // namespace

// Common end of every shape. The points have to be non-empty and span a convex solid, and the
// triangles index into them. Winding and shading are worked out in local space, and only the
// results are rotated by the placement.
void MeshSketch::solid(const std::vector<Vector3>& points, const std::vector<std::array<int, 3>>& triangles,
                       LinearRgba color, const Placement& placement, bool smooth, Vector3 smoothCentre,
                       Vector3 smoothRadii) {
    // The average of a convex solid's points lies inside it, even with cap centres among them, so
    // it can tell outward from inward for each face.
    Vector3 centre{};
    for (const Vector3& p : points) {
        centre += p;
    }
    centre = centre / static_cast<double>(points.size());
    // Triangle indices are local to this solid; adding the vertex count from before its points
    // makes them mesh indices.
    const auto first = static_cast<std::uint32_t>(mesh_.vertexCount());
    // Recorded before any triangle is added, so the range starts at this solid's first triangle.
    // isBuried() and finish() rely on the range being contiguous.
    solids_.push_back(
        {static_cast<std::uint32_t>(mesh_.triangleCount()), static_cast<std::uint32_t>(triangles.size())});
    for (const Vector3& p : points) {
        mesh_.addVertex(placement.origin + placement.rotation.rotate(p));
    }
    for (std::array<int, 3> t : triangles) {
        const Vector3 a = points[t[0]];
        // The outward side follows (third - first) x (second - first). For corners (0,0,0),
        // (1,0,0), (0,1,0) this gives (0,0,-1), so that order faces down.
        Vector3 normal = (points[t[2]] - a).cross(points[t[1]] - a).normalized();
        const Vector3 middle = (a + points[t[1]] + points[t[2]]) / 3.0;
        if (normal.dot(middle - centre) < 0) {
            // Swapping two corners reverses the winding, and the normal is negated to match.
            // isBuried() later works out face directions from the winding alone, so the two must
            // agree.
            std::swap(t[1], t[2]);
            normal = -normal;
        }
        const std::uint32_t triangle =
            *mesh_.addTriangle(first + t[0], first + static_cast<std::uint32_t>(t[1]), first + t[2]);
        for (int k = 0; k < 3; ++k) {
            MeshCorner& corner = mesh_.corner(triangle, k);
            const Vector3 local = points[t[k]];
            Vector3 n = normal;
            if (smooth) {
                const Vector3 offset = local - smoothCentre;
                // The gradient of the ellipsoid, which is its true surface normal; the plain
                // offset would be right only for a sphere. With radii (2, 1, 1), an offset of
                // (1.41, 0.71, 0) becomes about (0.35, 0.71, 0) and leans towards Y.
                const Vector3 surface = Vector3{offset.x / (smoothRadii.x * smoothRadii.x),
                                                offset.y / (smoothRadii.y * smoothRadii.y),
                                                offset.z / (smoothRadii.z * smoothRadii.z)}
                                            .normalized();
                // A flat base keeps its face normal.
                if (surface.dot(normal) > 0) {
                    // On a dome's base rim the offset is level while the base faces straight down,
                    // so their dot product is 0 and the flat normal stays.
                    n = surface;
                }
            }
            corner.normal = placement.rotation.rotate(n);
            corner.tangent = tangentFor(corner.normal);
            corner.binormalSign = 1;
            const Vector3 position = mesh_.positions()[corner.vertex];
            // Texture coordinates are projected straight down from the placed position: 100 units
            // span one tile and the origin falls on 0.5, so x = 50 gives 1.0. Height plays no
            // part.
            corner.uv[0] = {position.x * 0.01 + 0.5, position.y * 0.01 + 0.5};
            corner.color = color;
        }
    }
}

// The ring has to run in order around the cap. A full cap takes one triangle per side; a reduced
// one takes two fewer, so six sides need four triangles, and the centre point stays in the mesh
// without a triangle using it.
void MeshSketch::addCap(std::vector<std::array<int, 3>>& triangles, int centre,
                        const std::vector<int>& ring) const {
    const auto sides = static_cast<int>(ring.size());
    for (int i = 0; i < sides; ++i) {
        const int a = ring[static_cast<std::size_t>(i)];
        const int b = ring[static_cast<std::size_t>((i + 1) % sides)];
        if (!reduced()) {
            // The first and last sides already touch the fan's corner and would give triangles of
            // no area.
            triangles.push_back({centre, a, b});
        } else if (i > 0 && i + 1 < sides) {
            triangles.push_back({ring.front(), a, b});
        }
    }
}

// Every corner strictly inside another solid: solids are convex, so the whole triangle is.
bool MeshSketch::isBuried(std::uint32_t triangle, std::size_t ownSolid) const {
    const auto positions = mesh_.positions();
    const auto corner = [&](std::uint32_t t, int k) { return positions[mesh_.corner(t, k).vertex]; };
    for (std::size_t s = 0; s < solids_.size(); ++s) {
        if (s == ownSolid || solids_[s].count == 0) {
            continue;
        }
        bool inside = true;
        for (std::uint32_t face = solids_[s].first; inside && face < solids_[s].first + solids_[s].count;
             ++face) {
            const Vector3 a = corner(face, 0);
            // The same corner order that solid() used for its normals, so this points out of the
            // other solid.
            const Vector3 outward = (corner(face, 2) - a).cross(corner(face, 1) - a);
            // A face without area has no plane to test against, so it doesn't decide anything.
            if (outward.lengthSquared() <= 0) {
                continue;
            }
            const Vector3 unit = outward.normalized();
            for (int k = 0; inside && k < 3; ++k) {
                // The signed distance to the face's plane has to be below -0.001 for all three
                // corners; one corner on or outside one plane is enough to keep the triangle.
                inside = unit.dot(corner(triangle, k) - a) < -kBuriedDepth;
            }
        }
        if (inside) {
            return true;
        }
    }
    return false;
}

RuntimeMesh MeshSketch::finish() {
    if (!reduced()) {
        // The ranges index into the mesh being handed over, so they go with it.
        solids_.clear();
        return std::move(mesh_);
    }
    // All vertices are copied, including those only buried triangles used, so vertex indices stay
    // the same and corners can be copied unchanged. Burial is tested against the full old mesh, so
    // dropping one triangle can't affect the verdict on another.
    RuntimeMesh kept(mesh_.uvChannelCount());
    for (const Vector3& p : mesh_.positions()) {
        kept.addVertex(p);
    }
    for (std::size_t s = 0; s < solids_.size(); ++s) {
        for (std::uint32_t t = solids_[s].first; t < solids_[s].first + solids_[s].count; ++t) {
            if (isBuried(t, s)) {
                continue;
            }
            const std::uint32_t copy = *kept.addTriangle(mesh_.corner(t, 0).vertex, mesh_.corner(t, 1).vertex,
                                                         mesh_.corner(t, 2).vertex);
            for (int k = 0; k < 3; ++k) {
                kept.corner(copy, k) = mesh_.corner(t, k);
            }
        }
    }
    // Leaves the sketch empty for another model, with the round detail still as it was set.
    mesh_ = RuntimeMesh(mesh_.uvChannelCount());
    solids_.clear();
    return kept;
}

// Vertices and triangles are rebuilt in their old order, so the recorded solid ranges stay valid.
// Normals are copied as they are, which holds for a positive uniform factor, and texture
// coordinates keep their size from before. Solids added later are not scaled. Small radii were
// judged before the scaling, while burial is measured after it.
void MeshSketch::enlarge(double factor) {
    RuntimeMesh enlarged(mesh_.uvChannelCount());
    for (const Vector3& p : mesh_.positions()) {
        enlarged.addVertex(p * factor);
    }
    for (std::uint32_t t = 0; t < mesh_.triangleCount(); ++t) {
        const std::uint32_t copy = *enlarged.addTriangle(mesh_.corner(t, 0).vertex, mesh_.corner(t, 1).vertex,
                                                         mesh_.corner(t, 2).vertex);
        for (int k = 0; k < 3; ++k) {
            enlarged.corner(copy, k) = mesh_.corner(t, k);
        }
    }
    mesh_ = std::move(enlarged);
}

void MeshSketch::box(Vector3 c, Vector3 h, LinearRgba color, Placement placement) {
    std::vector<Vector3> points;
    // Bits 0, 1 and 2 of the index choose the high side in X, Y and Z, so corner 5 is high X, low
    // Y, high Z.
    for (int i = 0; i < 8; ++i) {
        points.push_back(
            {c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)});
    }
    // Two triangles per face, in the order bottom, top, low Y, high Y, low X, high X.
    const std::vector<std::array<int, 3>> triangles = {{0, 1, 3}, {0, 3, 2}, {4, 5, 7}, {4, 7, 6},
                                                       {0, 1, 5}, {0, 5, 4}, {2, 3, 7}, {2, 7, 6},
                                                       {0, 2, 6}, {0, 6, 4}, {1, 3, 7}, {1, 7, 5}};
    solid(points, triangles, color, placement, false, {}, {});
}

bool MeshSketch::isSmall(double radius) const {
    return reduced() && radius < kSmallRoundRadius;
}

// With a factor of 0.5, 16 sides become 8, while 8 would become 4 and is raised to 6. Requests of
// six or fewer pass unchanged unless the radius is small, and the result never exceeds the
// request.
int MeshSketch::sidesFor(int asked, double radius) const {
    if (isSmall(radius)) {
        return std::min(asked, kSmallRoundSides);
    }
    if (!reduced() || asked <= 6) {
        return asked;
    }
    return std::max(6, static_cast<int>(std::lround(asked * roundDetail_)));
}

// With a least of 3, five rings become four and three stay three. A request already below the
// least is kept rather than raised.
int MeshSketch::ringsFor(int asked, int least, double radius) const {
    if (isSmall(radius)) {
        return std::min(asked, least);
    }
    return !reduced() ? asked : std::max(std::min(asked, least), asked - 1);
}

void MeshSketch::frustum(Vector3 base, double bottomRadius, double topRadius, double height, int sides,
                         LinearRgba color, Placement placement) {
    // Judged by the wider end, so a large cone isn't taken for a small solid because of its point.
    sides = sidesFor(sides, std::max(std::abs(bottomRadius), std::abs(topRadius)));
    std::vector<Vector3> points;
    std::vector<std::array<int, 3>> triangles;
    const bool pointed = topRadius <= 0;
    for (int i = 0; i < sides; ++i) {
        const double angle = 2 * std::numbers::pi * i / sides;
        // A frustum stores each side's bottom and top points together, at 2i and 2i + 1; a cone
        // stores just the bottom point, at i. The step below follows this layout.
        points.push_back(
            {base.x + bottomRadius * std::cos(angle), base.y + bottomRadius * std::sin(angle), base.z});
        if (!pointed) {
            points.push_back({base.x + topRadius * std::cos(angle), base.y + topRadius * std::sin(angle),
                              base.z + height});
        }
    }
    // The two centres come after the rings: with six sides they are points 12 and 13 for a
    // frustum, 6 and 7 for a cone.
    const int bottomCentre = static_cast<int>(points.size());
    points.push_back(base);
    const int topCentre = static_cast<int>(points.size());
    points.push_back({base.x, base.y, base.z + height});
    const int step = pointed ? 1 : 2;
    std::vector<int> bottomRing;
    std::vector<int> topRing;
    for (int i = 0; i < sides; ++i) {
        const int b0 = i * step;
        // The remainder joins the last side back to the first.
        const int b1 = ((i + 1) % sides) * step;
        bottomRing.push_back(b0);
        topRing.push_back(b0 + 1);
        if (pointed) {
            // A cone has no top ring, so its top centre serves as the apex and no top cap is
            // added.
            triangles.push_back({b0, b1, topCentre});
        } else {
            triangles.push_back({b0, b1, b1 + 1});
            triangles.push_back({b0, b1 + 1, b0 + 1});
        }
    }
    addCap(triangles, bottomCentre, bottomRing);
    if (!pointed) {
        addCap(triangles, topCentre, topRing);
    }
    solid(points, triangles, color, placement, false, {}, {});
}

// Needs at least two rings, because the poles are single points and the fans at both ends share
// the rings between them. Three rings and four segments give 2 + 2 * 4 = 10 points, with the
// bottom pole at 0 and the top at 9.
void MeshSketch::ellipsoid(Vector3 c, Vector3 radii, int rings, int segments, LinearRgba color, bool smooth,
                           Placement placement) {
    const double radius = std::max({std::abs(radii.x), std::abs(radii.y), std::abs(radii.z)});
    rings = ringsFor(rings, 3, radius);
    segments = sidesFor(segments, radius);
    std::vector<Vector3> points;
    std::vector<std::array<int, 3>> triangles;
    points.push_back({c.x, c.y, c.z - radii.z});
    // The angle runs up from the bottom pole, hence the minus before the cosine below. Rings 0 and
    // the last would collapse into the poles and are left out.
    for (int ring = 1; ring < rings; ++ring) {
        const double polar = std::numbers::pi * ring / rings;
        for (int s = 0; s < segments; ++s) {
            const double around = 2 * std::numbers::pi * s / segments;
            points.push_back({c.x + radii.x * std::sin(polar) * std::cos(around),
                              c.y + radii.y * std::sin(polar) * std::sin(around),
                              c.z - radii.z * std::cos(polar)});
        }
    }
    const int top = static_cast<int>(points.size());
    points.push_back({c.x, c.y, c.z + radii.z});
    // The 1 skips the bottom pole and rings count from 1; the remainder lets s + 1 wrap round to
    // the first segment.
    auto at = [segments](int ring, int s) { return 1 + (ring - 1) * segments + (s % segments); };
    for (int s = 0; s < segments; ++s) {
        triangles.push_back({0, at(1, s), at(1, s + 1)});
        for (int ring = 1; ring + 1 < rings; ++ring) {
            triangles.push_back({at(ring, s), at(ring + 1, s), at(ring + 1, s + 1)});
            triangles.push_back({at(ring, s), at(ring + 1, s + 1), at(ring, s + 1)});
        }
        triangles.push_back({at(rings - 1, s), top, at(rings - 1, s + 1)});
    }
    solid(points, triangles, color, placement, smooth, c, radii);
}

void MeshSketch::dome(Vector3 c, Vector3 radii, int rings, int segments, LinearRgba color, bool smooth,
                      Placement placement) {
    const double radius = std::max({std::abs(radii.x), std::abs(radii.y), std::abs(radii.z)});
    rings = ringsFor(rings, 2, radius);
    segments = sidesFor(segments, radius);
    std::vector<Vector3> points;
    std::vector<std::array<int, 3>> triangles;
    // Ring 0 is the rim at base height and the last ring stops short of the top, which is a point
    // of its own. Two rings lie at 0 and 45 degrees.
    for (int ring = 0; ring < rings; ++ring) {
        const double elevation = std::numbers::pi / 2 * ring / rings;
        for (int s = 0; s < segments; ++s) {
            const double around = 2 * std::numbers::pi * s / segments;
            points.push_back({c.x + radii.x * std::cos(elevation) * std::cos(around),
                              c.y + radii.y * std::cos(elevation) * std::sin(around),
                              c.z + radii.z * std::sin(elevation)});
        }
    }
    const int base = static_cast<int>(points.size());
    points.push_back(c);
    const int top = static_cast<int>(points.size());
    points.push_back({c.x, c.y, c.z + radii.z});
    // Unlike in the ellipsoid, rings start at index 0 because no pole comes before them. With two
    // rings of four segments, the base centre is point 8 and the top 9.
    auto at = [segments](int ring, int s) { return ring * segments + (s % segments); };
    std::vector<int> baseRing;
    for (int s = 0; s < segments; ++s) {
        baseRing.push_back(at(0, s));
    }
    addCap(triangles, base, baseRing);
    for (int s = 0; s < segments; ++s) {
        for (int ring = 0; ring + 1 < rings; ++ring) {
            triangles.push_back({at(ring, s), at(ring + 1, s), at(ring + 1, s + 1)});
            triangles.push_back({at(ring, s), at(ring + 1, s + 1), at(ring, s + 1)});
        }
        triangles.push_back({at(rings - 1, s), top, at(rings - 1, s + 1)});
    }
    solid(points, triangles, color, placement, smooth, c, radii);
}

void MeshSketch::gable(Vector3 b, double halfLength, double halfWidth, double height, LinearRgba color,
                       Placement placement) {
    // Points 0 to 3 go round the base and 4 and 5 are the ridge ends at low and high X. The
    // triangles below are the base, the two slopes and the two end walls.
    const std::vector<Vector3> points = {
        {b.x - halfLength, b.y - halfWidth, b.z}, {b.x + halfLength, b.y - halfWidth, b.z},
        {b.x + halfLength, b.y + halfWidth, b.z}, {b.x - halfLength, b.y + halfWidth, b.z},
        {b.x - halfLength, b.y, b.z + height},    {b.x + halfLength, b.y, b.z + height}};
    const std::vector<std::array<int, 3>> triangles = {{0, 1, 2}, {0, 2, 3}, {0, 1, 5}, {0, 5, 4},
                                                       {3, 2, 5}, {3, 5, 4}, {0, 3, 4}, {1, 2, 5}};
    solid(points, triangles, color, placement, false, {}, {});
}

} // namespace tavro::platform
