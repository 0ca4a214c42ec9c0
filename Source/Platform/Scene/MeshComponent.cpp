/*
 * Resolves which material each slot of a mesh component is drawn with, and raises the revision in
 * every setter so that a renderer can see that something changed.
 */
#include "Platform/Scene/MeshComponent.h"

#include "Platform/Scene/StaticMesh.h"

#include <algorithm>
#include <utility>

namespace tavro::platform {

void MeshComponent::setMesh(std::shared_ptr<const StaticMesh> mesh) {
    mesh_ = std::move(mesh);
    markChanged();
}

void MeshComponent::setMaterial(std::size_t slot, std::shared_ptr<const Material> material) {
    // The slot is not held to the mesh's slot count: setting slot 3 on an empty list makes four
    // entries, and the three null ones count as no override in material().
    if (slot >= overrides_.size()) {
        overrides_.resize(slot + 1);
    }
    overrides_[slot] = std::move(material);
    markChanged();
}

std::shared_ptr<const Material> MeshComponent::overrideMaterial(std::size_t slot) const {
    return slot < overrides_.size() ? overrides_[slot] : nullptr;
}

std::shared_ptr<const Material> MeshComponent::material(std::size_t slot) const {
    if (auto own = overrideMaterial(slot)) {
        return own;
    }
    if (mesh_ != nullptr && slot < mesh_->materialSlots().size()) {
        return mesh_->materialSlots()[slot].material;
    }
    return nullptr;
}

std::size_t MeshComponent::materialSlotCount() const {
    // A mesh whose slot list is empty also counts as one slot.
    return mesh_ == nullptr ? 1 : std::max<std::size_t>(1, mesh_->materialSlots().size());
}

void MeshComponent::setCastsShadow(bool casts) {
    castsShadow_ = casts;
    markChanged();
}

} // namespace tavro::platform
