/*
 * Hands built mountain meshes to the scene's instanced components, section by section, and puts
 * them back after the instances were cleared. Publishing stores each mesh in the component and in
 * the caller's kept pointer; restoring reads only the kept pointer, so it shows what the last
 * publish left there. Either pointer of a section may be null, and that half is then skipped.
 */
#include "TavroSaga/Map/MountainPublishing.h"

#include "TavroSaga/Map/RuntimeMeshBuilding.h"

#include "Platform/Base/TextFormat.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/StaticMesh.h"

#include <string>
#include <utility>

namespace tavro::saga {
namespace {

void placeMountainInstance(platform::InstancedMeshComponent& component,
                           const std::shared_ptr<const platform::StaticMesh>& mesh) {
    component.setMesh(mesh);
    // The index returned here addresses the custom data, so the instance has to be added before
    // its two values are written.
    const std::size_t instance = component.addInstance(platform::Transform::identity());
    component.setCustomDataValue(instance, 0, kMountainInstanceShade);
    component.setCustomDataValue(instance, 1, kMountainInstanceFull);
}

} // namespace

void ClearMountainComponents(const MountainComponents& target) {
    for (platform::InstancedMeshComponent* component : target.Components) {
        if (component != nullptr) {
            component->clearInstances();
        }
    }
}

void PublishMountainSection(MountainSurfaceBuild&& build, const MountainComponents& target,
                            std::int32_t& buildCounter) {
    // Raised once before the loop, so all sections of one build share the same number in their
    // names.
    ++buildCounter;
    for (std::size_t s = 0; s < kMountainSectionCount; ++s) {
        platform::InstancedMeshComponent* component = target.Components[s];
        std::shared_ptr<const platform::StaticMesh>* kept = target.Meshes[s];
        // The kept mesh is dropped too; otherwise a later restore would bring back the section
        // from an earlier build.
        if (build.TriangleCounts[s] == 0) {
            if (component != nullptr) {
                component->setMesh(nullptr);
            }
            if (kept != nullptr) {
                kept->reset();
            }
            continue;
        }
        // If formatting fails, the bare prefix serves as the name and the section is still
        // published.
        auto name = platform::formatText("%s_%d", {kMountainMeshPrefixes[s], buildCounter});
        auto mesh =
            CreateRuntimeStaticMesh(name ? std::move(name).value() : std::string(kMountainMeshPrefixes[s]),
                                    std::move(build.Sections[s]));
        if (kept != nullptr) {
            *kept = mesh;
        }
        if (component != nullptr) {
            placeMountainInstance(*component, mesh);
        }
    }
}

void RestoreMountainInstances(const MountainComponents& target) {
    for (std::size_t s = 0; s < kMountainSectionCount; ++s) {
        platform::InstancedMeshComponent* component = target.Components[s];
        const std::shared_ptr<const platform::StaticMesh>* kept = target.Meshes[s];
        if (component == nullptr) {
            continue;
        }
        if (kept != nullptr && *kept != nullptr) {
            placeMountainInstance(*component, *kept);
        } else {
            component->setMesh(nullptr);
        }
    }
}

} // namespace tavro::saga
