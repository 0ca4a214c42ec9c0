#pragma once

#include "TavroSaga/Map/MountainSurfaces.h"

#include <array>
#include <cstdint>
#include <memory>

namespace tavro::platform {
class InstancedMeshComponent;
class StaticMesh;
} // namespace tavro::platform

namespace tavro::saga {

// The four mountain components and the meshes last given to them, section by section.
struct MountainComponents {
    std::array<platform::InstancedMeshComponent*, kMountainSectionCount> Components{};
    std::array<std::shared_ptr<const platform::StaticMesh>*, kMountainSectionCount> Meshes{};
};

// Empties the four components before a build.
void ClearMountainComponents(const MountainComponents& target);

// Counts one more build, then gives each section that received triangles a fresh mesh named after its
// prefix and the counter, and one instance at the identity; an empty section leaves its component
// without a mesh.
void PublishMountainSection(MountainSurfaceBuild&& build, const MountainComponents& target,
                            std::int32_t& buildCounter);

// Gives each component the mesh it was last given, and its one instance, after its instances were cleared.
void RestoreMountainInstances(const MountainComponents& target);

} // namespace tavro::saga
