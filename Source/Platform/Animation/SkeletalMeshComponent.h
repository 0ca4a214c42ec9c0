#pragma once

#include "Platform/Animation/AnimationInstance.h"
#include "Platform/Animation/Pose.h"
#include "Platform/World/Matrix4.h"
#include "Platform/World/SceneComponent.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tavro::platform {

class Material;
class SkeletalMesh;

// A scene component that draws a skeletal mesh in the pose its animation instance gives. The pose changes
// only when it is updated: every tick while its tick is on, or at once through updateAnimationNow.
class SkeletalMeshComponent : public SceneComponent {
public:
    using SceneComponent::SceneComponent;

    const std::shared_ptr<const SkeletalMesh>& mesh() const { return mesh_; }
    // The pose starts again from the mesh's reference pose; material overrides stay with their slots.
    void setMesh(std::shared_ptr<const SkeletalMesh> mesh);

    AnimationInstance* animationInstance() const { return instance_.get(); }
    // None clears it: the mesh then shows its reference pose.
    void setAnimationInstance(std::unique_ptr<AnimationInstance> instance) {
        instance_ = std::move(instance);
    }
    template <typename Instance, typename... Arguments>
    Instance& makeAnimationInstance(Arguments&&... arguments) {
        auto instance = std::make_unique<Instance>(std::forward<Arguments>(arguments)...);
        Instance& made = *instance;
        instance_ = std::move(instance);
        return made;
    }

    // The mesh's slots; a component without a mesh still has slot 0.
    std::size_t materialSlotCount() const;
    void setMaterial(std::size_t slot, std::shared_ptr<const Material> material);
    // The override, else the mesh's own, else the skinned program's defaults.
    std::shared_ptr<const Material> material(std::size_t slot) const;
    // A dynamic instance of what the slot shows, set on the slot; none for a slot the mesh lacks.
    std::shared_ptr<Material> createDynamicMaterial(std::size_t slot);

    // Runs the instance's copy and evaluation steps and recomposes the bones.
    void updateAnimationNow(double deltaSeconds = 0);

    const Pose& localPose() const { return local_; }
    const Pose& componentPose() const { return component_; }
    // Per bone, the matrix that takes a reference-pose vertex to its posed place in component space.
    const std::vector<Matrix4>& skinMatrices() const { return skin_; }
    // None for a bone the mesh lacks.
    std::optional<Transform> boneWorldTransform(std::string_view bone) const;
    std::optional<Vector3> boneWorldPosition(std::string_view bone) const;

protected:
    void tick(double deltaSeconds) override { updateAnimationNow(deltaSeconds); }

private:
    void compose();

    std::shared_ptr<const SkeletalMesh> mesh_;
    std::unique_ptr<AnimationInstance> instance_;
    std::vector<std::shared_ptr<const Material>> overrides_;
    Pose local_;
    Pose component_;
    std::vector<Matrix4> skin_;
};

} // namespace tavro::platform
