/*
 * Freezes a built mesh into a shared, constant asset with one material slot.
 */
#include "Platform/Scene/StaticMesh.h"

#include <utility>

namespace tavro::platform {

// The bounds are computed from the data_ member, since the parameter has been moved from by then;
// data_ must therefore stay declared before bounds_.
StaticMesh::StaticMesh(std::string name, RuntimeMesh data, std::shared_ptr<const Material> material)
    : name_(std::move(name)), data_(std::move(data)), bounds_(data_.bounds()) {
    slots_.push_back({data_.materialSlotName(), std::move(material)});
}

std::shared_ptr<const StaticMesh> makeStaticMesh(std::string name, RuntimeMesh description,
                                                 std::shared_ptr<const Material> material) {
    return std::make_shared<const StaticMesh>(std::move(name), std::move(description), std::move(material));
}

} // namespace tavro::platform
