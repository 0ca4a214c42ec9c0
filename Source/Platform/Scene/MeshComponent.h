#pragma once

#include "Platform/World/SceneComponent.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tavro::platform {

class Material;
class StaticMesh;

// A scene component that draws one static mesh with a material in each of the mesh's slots. Nothing in a
// world collides, so it has no collision of its own.
class MeshComponent : public SceneComponent {
public:
    using SceneComponent::SceneComponent;

    const std::shared_ptr<const StaticMesh>& mesh() const { return mesh_; }
    // Material overrides stay with their slots across a change of mesh.
    void setMesh(std::shared_ptr<const StaticMesh> mesh);

    // The component's own material for the slot (none: the mesh's).
    void setMaterial(std::size_t slot, std::shared_ptr<const Material> material);
    std::shared_ptr<const Material> overrideMaterial(std::size_t slot) const;
    // What the slot is drawn with: the override, else the mesh's own, else none (the default material).
    std::shared_ptr<const Material> material(std::size_t slot) const;
    // The mesh's slots; a component without a mesh still has slot 0.
    std::size_t materialSlotCount() const;

    bool castsShadow() const { return castsShadow_; }
    void setCastsShadow(bool casts);

    // Grows with every change a renderer must pick up.
    std::uint64_t revision() const { return revision_; }

protected:
    void markChanged() { ++revision_; }

private:
    std::shared_ptr<const StaticMesh> mesh_;
    std::vector<std::shared_ptr<const Material>> overrides_;
    bool castsShadow_ = false;
    std::uint64_t revision_ = 0;
};

} // namespace tavro::platform
