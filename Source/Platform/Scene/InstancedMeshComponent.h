#pragma once

#include "Platform/Scene/MeshComponent.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace tavro::platform {

// Whether an instance transform is given in world space or in the component's own space.
enum class InstanceSpace : std::uint8_t { World, Component };

// One mesh drawn many times: each instance has a transform and the same number of custom floats, which
// the material's program reads (a tile's shading record, a model's tint). Instances are kept in the
// component's space, so they move with it.
class InstancedMeshComponent : public MeshComponent {
public:
    using MeshComponent::MeshComponent;

    // Every instance gets that many floats; a changed count sets all of them to 0.
    void setCustomDataCount(std::size_t count);
    std::size_t customDataCount() const { return customDataCount_; }

    // The new instance's index; its custom floats start at 0.
    std::size_t addInstance(const Transform& transform, InstanceSpace space = InstanceSpace::World);
    void clearInstances();
    std::size_t instanceCount() const { return transforms_.size(); }

    // None for an index that does not exist.
    std::optional<Transform> instanceTransform(std::size_t index,
                                               InstanceSpace space = InstanceSpace::World) const;
    // False, changing nothing, for an index that does not exist.
    bool updateInstanceTransform(std::size_t index, const Transform& transform,
                                 InstanceSpace space = InstanceSpace::World);

    // False, changing nothing, for an instance or float that does not exist.
    bool setCustomDataValue(std::size_t index, std::size_t dataIndex, float value);
    // Writes the leading floats of the instance; false when the values are more than the count.
    bool setCustomData(std::size_t index, std::span<const float> values);
    // The instance's floats (empty for an index that does not exist).
    std::span<const float> customData(std::size_t index) const;

    // Instances in component space and their floats, instance after instance, as renderers upload them.
    std::span<const Transform> instanceTransforms() const { return transforms_; }
    std::span<const float> allCustomData() const { return customData_; }

    // Instances farther from the camera than the end distance are not drawn; 0 means no limit.
    void setCullDistances(double start, double end);
    double cullStart() const { return cullStart_; }
    double cullEnd() const { return cullEnd_; }

private:
    Transform toComponentSpace(const Transform& transform, InstanceSpace space) const;

    std::vector<Transform> transforms_;
    std::vector<float> customData_;
    std::size_t customDataCount_ = 0;
    double cullStart_ = 0;
    double cullEnd_ = 0;
};

} // namespace tavro::platform
