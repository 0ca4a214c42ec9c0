#pragma once

#include "Platform/Scene/RuntimeMesh.h"
#include "Platform/Scene/StaticMesh.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::saga {

// The one material slot every runtime mesh has.
inline constexpr std::string_view kRuntimeMeshSlotName = "TavroHex";

// An empty description with its slot named; the hex tile has 3 texture channels, every other mesh 1.
platform::RuntimeMesh NewRuntimeMeshDescription(int uvChannelCount = 1);

// Appends the triangle (a, b, c) and shades its three corners flat: the normal of its winding, a tangent
// along the map's X where the triangle spans the map plane, else along its longest edge, and texture
// channel 0 from the map-plane position (a unit hex spans 0.22..0.78). None when a vertex is missing.
std::optional<std::uint32_t> AppendShadedTriangle(platform::RuntimeMesh& mesh, std::uint32_t a,
                                                  std::uint32_t b, std::uint32_t c);

// An axis-aligned box: 8 new vertices and 12 shaded triangles.
void AppendMeshBox(platform::RuntimeMesh& mesh, platform::Vector3 centre, platform::Vector3 halfExtents);

// A finished description as a mesh with one empty slot; nothing collides with it.
std::shared_ptr<const platform::StaticMesh> CreateRuntimeStaticMesh(std::string name,
                                                                    platform::RuntimeMesh description);

// The corner 1..6 of the unit hex that a point lies toward, counter-clockwise from the corner at 30
// degrees; 0 at the centre.
std::int32_t HexCornerNumber(double x, double y);

} // namespace tavro::saga
