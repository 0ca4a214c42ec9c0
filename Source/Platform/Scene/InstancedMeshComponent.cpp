/*
 * Keeps the instances of one mesh in parallel arrays: a transform for each, and a flat run of
 * customDataCount_ floats for each. Adding, clearing and changing the count resize the floats to
 * match, and the index arithmetic relies on that. World transforms are converted when stored,
 * using the component's placement at that moment, and converted back when read. Changes end in
 * markChanged; refused calls return before it.
 */
#include "Platform/Scene/InstancedMeshComponent.h"

#include <algorithm>

namespace tavro::platform {

void InstancedMeshComponent::setCustomDataCount(std::size_t count) {
    customDataCount_ = count;
    // Existing values are overwritten even when the count stays the same, so set the count before
    // filling in floats.
    customData_.assign(transforms_.size() * count, 0.0f);
    markChanged();
}

Transform InstancedMeshComponent::toComponentSpace(const Transform& transform, InstanceSpace space) const {
    return space == InstanceSpace::World ? transform.relativeTo(worldPlacement()) : transform;
}

std::size_t InstancedMeshComponent::addInstance(const Transform& transform, InstanceSpace space) {
    transforms_.push_back(toComponentSpace(transform, space));
    customData_.resize(customData_.size() + customDataCount_, 0.0f);
    markChanged();
    // Instances are only appended or cleared together, so an index stays valid until
    // clearInstances.
    return transforms_.size() - 1;
}

void InstancedMeshComponent::clearInstances() {
    transforms_.clear();
    customData_.clear();
    markChanged();
}

std::optional<Transform> InstancedMeshComponent::instanceTransform(std::size_t index,
                                                                   InstanceSpace space) const {
    if (index >= transforms_.size()) {
        return std::nullopt;
    }
    // The current placement is used, so the world result follows the component if it has moved
    // since the instance was stored.
    return space == InstanceSpace::World ? transforms_[index].within(worldPlacement()) : transforms_[index];
}

bool InstancedMeshComponent::updateInstanceTransform(std::size_t index, const Transform& transform,
                                                     InstanceSpace space) {
    if (index >= transforms_.size()) {
        return false;
    }
    transforms_[index] = toComponentSpace(transform, space);
    markChanged();
    return true;
}

bool InstancedMeshComponent::setCustomDataValue(std::size_t index, std::size_t dataIndex, float value) {
    if (index >= transforms_.size() || dataIndex >= customDataCount_) {
        return false;
    }
    // With 3 floats for each instance, float 1 of instance 2 is at 2 * 3 + 1 = 7.
    customData_[index * customDataCount_ + dataIndex] = value;
    markChanged();
    return true;
}

bool InstancedMeshComponent::setCustomData(std::size_t index, std::span<const float> values) {
    if (index >= transforms_.size() || values.size() > customDataCount_) {
        return false;
    }
    // Fewer values than the count are accepted, and the remaining floats keep what they held.
    std::copy(values.begin(), values.end(),
              customData_.begin() + static_cast<std::ptrdiff_t>(index * customDataCount_));
    markChanged();
    return true;
}

std::span<const float> InstancedMeshComponent::customData(std::size_t index) const {
    if (index >= transforms_.size()) {
        return {};
    }
    // With a count of 0 this is empty for a valid index too, so an empty span alone does not prove
    // the index is missing.
    return std::span<const float>(customData_).subspan(index * customDataCount_, customDataCount_);
}

void InstancedMeshComponent::setCullDistances(double start, double end) {
    cullStart_ = start;
    cullEnd_ = end;
    markChanged();
}

} // namespace tavro::platform
