#include "Platform/Assets/MeshSketch.h"

#include <cmath>
#include <numbers>

namespace tavro::platform {
namespace {

Vector3 add(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vector3 subtract(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vector3 scaled(Vector3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
double dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 unit(Vector3 a) {
    const double length = std::sqrt(dot(a, a));
    return length < 1e-12 ? Vector3{} : scaled(a, 1.0 / length);
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Roll about X, then pitch about Y, then yaw about Z.
Vector3 turn(Vector3 p, const Placement& placement) {
    const double roll = radians(placement.rollDegrees);
    const double pitch = radians(placement.pitchDegrees);
    const double yaw = radians(placement.yawDegrees);
    p = {p.x, p.y * std::cos(roll) - p.z * std::sin(roll), p.y * std::sin(roll) + p.z * std::cos(roll)};
    p = {p.x * std::cos(pitch) + p.z * std::sin(pitch), p.y, -p.x * std::sin(pitch) + p.z * std::cos(pitch)};
    p = {p.x * std::cos(yaw) - p.y * std::sin(yaw), p.x * std::sin(yaw) + p.y * std::cos(yaw), p.z};
    return p;
}

// Any unit vector across the normal, preferring the X axis.
Vector3 tangentFor(Vector3 normal) {
    Vector3 tangent = unit(subtract({1, 0, 0}, scaled(normal, normal.x)));
    if (dot(tangent, tangent) < 0.5) {
        tangent = unit(subtract({0, 1, 0}, scaled(normal, normal.y)));
    }
    return tangent;
}

} // namespace

void MeshSketch::solid(const std::vector<Vector3>& points, const std::vector<std::array<int, 3>>& triangles,
                       LinearColor color, const Placement& placement, bool smooth, Vector3 smoothCentre,
                       Vector3 smoothRadii) {
    Vector3 centre{};
    for (const Vector3& p : points) {
        centre = add(centre, p);
    }
    centre = scaled(centre, 1.0 / static_cast<double>(points.size()));
    const auto first = static_cast<std::uint32_t>(mesh_.vertexCount());
    for (const Vector3& p : points) {
        mesh_.addVertex(add(placement.origin, turn(p, placement)));
    }
    for (std::array<int, 3> t : triangles) {
        const Vector3 a = points[t[0]];
        Vector3 normal = unit(cross(subtract(points[t[2]], a), subtract(points[t[1]], a)));
        const Vector3 middle = scaled(add(add(a, points[t[1]]), points[t[2]]), 1.0 / 3.0);
        if (dot(normal, subtract(middle, centre)) < 0) {
            std::swap(t[1], t[2]);
            normal = scaled(normal, -1);
        }
        const std::uint32_t triangle =
            *mesh_.addTriangle(first + t[0], first + static_cast<std::uint32_t>(t[1]), first + t[2]);
        for (int k = 0; k < 3; ++k) {
            MeshCorner& corner = mesh_.corner(triangle, k);
            const Vector3 local = points[t[k]];
            Vector3 n = normal;
            if (smooth) {
                const Vector3 offset = subtract(local, smoothCentre);
                const Vector3 surface = unit({offset.x / (smoothRadii.x * smoothRadii.x),
                                              offset.y / (smoothRadii.y * smoothRadii.y),
                                              offset.z / (smoothRadii.z * smoothRadii.z)});
                // A flat base keeps its face normal.
                if (dot(surface, normal) > 0) {
                    n = surface;
                }
            }
            corner.normal = turn(n, placement);
            corner.tangent = tangentFor(corner.normal);
            corner.binormalSign = 1;
            const Vector3 position = mesh_.positions()[corner.vertex];
            corner.uv[0] = {position.x * 0.01 + 0.5, position.y * 0.01 + 0.5};
            corner.color = color;
        }
    }
}

void MeshSketch::box(Vector3 c, Vector3 h, LinearColor color, Placement placement) {
    std::vector<Vector3> points;
    for (int i = 0; i < 8; ++i) {
        points.push_back(
            {c.x + ((i & 1) ? h.x : -h.x), c.y + ((i & 2) ? h.y : -h.y), c.z + ((i & 4) ? h.z : -h.z)});
    }
    const std::vector<std::array<int, 3>> triangles = {{0, 1, 3}, {0, 3, 2}, {4, 5, 7}, {4, 7, 6},
                                                       {0, 1, 5}, {0, 5, 4}, {2, 3, 7}, {2, 7, 6},
                                                       {0, 2, 6}, {0, 6, 4}, {1, 3, 7}, {1, 7, 5}};
    solid(points, triangles, color, placement, false, {}, {});
}

void MeshSketch::frustum(Vector3 base, double bottomRadius, double topRadius, double height, int sides,
                         LinearColor color, Placement placement) {
    std::vector<Vector3> points;
    std::vector<std::array<int, 3>> triangles;
    const bool pointed = topRadius <= 0;
    for (int i = 0; i < sides; ++i) {
        const double angle = 2 * std::numbers::pi * i / sides;
        points.push_back(
            {base.x + bottomRadius * std::cos(angle), base.y + bottomRadius * std::sin(angle), base.z});
        if (!pointed) {
            points.push_back({base.x + topRadius * std::cos(angle), base.y + topRadius * std::sin(angle),
                              base.z + height});
        }
    }
    const int bottomCentre = static_cast<int>(points.size());
    points.push_back(base);
    const int topCentre = static_cast<int>(points.size());
    points.push_back({base.x, base.y, base.z + height});
    const int step = pointed ? 1 : 2;
    for (int i = 0; i < sides; ++i) {
        const int b0 = i * step;
        const int b1 = ((i + 1) % sides) * step;
        triangles.push_back({bottomCentre, b0, b1});
        if (pointed) {
            triangles.push_back({b0, b1, topCentre});
        } else {
            triangles.push_back({b0, b1, b1 + 1});
            triangles.push_back({b0, b1 + 1, b0 + 1});
            triangles.push_back({topCentre, b0 + 1, b1 + 1});
        }
    }
    solid(points, triangles, color, placement, false, {}, {});
}

void MeshSketch::ellipsoid(Vector3 c, Vector3 radii, int rings, int segments, LinearColor color, bool smooth,
                           Placement placement) {
    std::vector<Vector3> points;
    std::vector<std::array<int, 3>> triangles;
    points.push_back({c.x, c.y, c.z - radii.z});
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

void MeshSketch::dome(Vector3 c, Vector3 radii, int rings, int segments, LinearColor color, bool smooth,
                      Placement placement) {
    std::vector<Vector3> points;
    std::vector<std::array<int, 3>> triangles;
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
    auto at = [segments](int ring, int s) { return ring * segments + (s % segments); };
    for (int s = 0; s < segments; ++s) {
        triangles.push_back({base, at(0, s), at(0, s + 1)});
        for (int ring = 0; ring + 1 < rings; ++ring) {
            triangles.push_back({at(ring, s), at(ring + 1, s), at(ring + 1, s + 1)});
            triangles.push_back({at(ring, s), at(ring + 1, s + 1), at(ring, s + 1)});
        }
        triangles.push_back({at(rings - 1, s), top, at(rings - 1, s + 1)});
    }
    solid(points, triangles, color, placement, smooth, c, radii);
}

void MeshSketch::gable(Vector3 b, double halfLength, double halfWidth, double height, LinearColor color,
                       Placement placement) {
    const std::vector<Vector3> points = {
        {b.x - halfLength, b.y - halfWidth, b.z}, {b.x + halfLength, b.y - halfWidth, b.z},
        {b.x + halfLength, b.y + halfWidth, b.z}, {b.x - halfLength, b.y + halfWidth, b.z},
        {b.x - halfLength, b.y, b.z + height},    {b.x + halfLength, b.y, b.z + height}};
    const std::vector<std::array<int, 3>> triangles = {{0, 1, 2}, {0, 2, 3}, {0, 1, 5}, {0, 5, 4},
                                                       {3, 2, 5}, {3, 5, 4}, {0, 3, 4}, {1, 2, 5}};
    solid(points, triangles, color, placement, false, {}, {});
}

} // namespace tavro::platform
