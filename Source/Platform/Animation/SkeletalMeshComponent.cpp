/*
 * Carries a pose through three stages: local_ relative to parents, component_ relative to the
 * mesh's origin, and skin_ as matrices for vertices. An update resets local_ to the reference
 * pose, lets the animation instance write to it, and ends in compose, which rebuilds the other
 * two; setMesh ends there too, so the stages stay in step. Bone queries read the last composed
 * pose. Materials are separate: each slot is looked up through overrides_, then the mesh, then the
 * default.
 */
#include "Platform/Animation/SkeletalMeshComponent.h"

#include "Platform/Animation/SkeletalMesh.h"
#include "Platform/Animation/Skeleton.h"
#include "Platform/Animation/SkinnedMaterial.h"
#include "Platform/Scene/Material.h"

#include <algorithm>

namespace tavro::platform {
namespace {

// The pose's matrix times the inverse reference, both affine: built straight from the quaternion and
// multiplied as 3 x 4, since every bone of every rig is posed this way at every update.
Matrix4 skinMatrix(const Transform& pose, const Matrix4& inverseReference) {
    // These products give a rotation only for a unit quaternion. Each column is scaled by one
    // axis, so scale acts before rotation. For a quarter turn about z, zz and wz are both 0.5, and
    // the first column becomes 0, 1, 0: x turns into y.
    const Quaternion& q = pose.rotation;
    const double xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const double xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const double wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const double r[3][3] = {
        {(1 - 2 * (yy + zz)) * pose.scale.x, 2 * (xy - wz) * pose.scale.y, 2 * (xz + wy) * pose.scale.z},
        {2 * (xy + wz) * pose.scale.x, (1 - 2 * (xx + zz)) * pose.scale.y, 2 * (yz - wx) * pose.scale.z},
        {2 * (xz - wy) * pose.scale.x, 2 * (yz + wx) * pose.scale.y, (1 - 2 * (xx + yy)) * pose.scale.z}};
    const double t[3] = {pose.location.x, pose.location.y, pose.location.z};
    Matrix4 result = Matrix4::identity();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Only the last column takes the translation, because the inverse's bottom row is
            // taken as 0, 0, 0, 1. The result keeps that same row from the identity.
            double sum = column == 3 ? t[row] : 0.0;
            for (int k = 0; k < 3; ++k) {
                sum += r[row][k] * inverseReference.at(k, column);
            }
            result.at(row, column) = sum;
        }
    }
    return result;
}

} // namespace

void SkeletalMeshComponent::setMesh(std::shared_ptr<const SkeletalMesh> mesh) {
    mesh_ = std::move(mesh);
    local_.clear();
    if (mesh_ && mesh_->skeleton()) {
        local_ = referencePose(*mesh_->skeleton());
    }
    // Composing at once makes the matrices fit the new mesh before the next tick. The animation
    // instance is not run here.
    compose();
}

std::size_t SkeletalMeshComponent::materialSlotCount() const {
    return mesh_ == nullptr ? 1 : std::max<std::size_t>(1, mesh_->materialSlots().size());
}

void SkeletalMeshComponent::setMaterial(std::size_t slot, std::shared_ptr<const Material> material) {
    // Slots skipped by the growth hold null, which material() reads as no override. Setting null
    // therefore brings the mesh's own material back.
    if (slot >= overrides_.size()) {
        overrides_.resize(slot + 1);
    }
    overrides_[slot] = std::move(material);
}

std::shared_ptr<const Material> SkeletalMeshComponent::material(std::size_t slot) const {
    if (slot < overrides_.size() && overrides_[slot] != nullptr) {
        return overrides_[slot];
    }
    if (mesh_ != nullptr && slot < mesh_->materialSlots().size() && mesh_->materialSlots()[slot].material) {
        return mesh_->materialSlots()[slot].material;
    }
    return skinnedMaterial();
}

std::shared_ptr<Material> SkeletalMeshComponent::createDynamicMaterial(std::size_t slot) {
    if (slot >= materialSlotCount()) {
        return nullptr;
    }
    // The instance is made from what the slot shows now, an earlier override included. The slot
    // and the caller then share it.
    std::shared_ptr<Material> instance = Material::makeInstance(material(slot));
    setMaterial(slot, instance);
    return instance;
}

void SkeletalMeshComponent::updateAnimationNow(double deltaSeconds) {
    if (!mesh_ || !mesh_->skeleton()) {
        return;
    }
    const Skeleton& skeleton = *mesh_->skeleton();
    // Starting from the reference at each update keeps last frame's pose from showing through in
    // bones the instance leaves alone.
    local_.resize(skeleton.boneCount());
    for (std::size_t i = 0; i < local_.size(); ++i) {
        local_[i] = skeleton.bones()[i].reference;
    }
    if (instance_) {
        // The copy step must come first, since evaluation reads what it took from the game.
        instance_->copyForEvaluation(deltaSeconds);
        instance_->evaluate(*mesh_, local_);
        // An instance may write too few or too many bones; the rest keep their reference.
        const std::size_t written = local_.size();
        // With 5 bones, an instance that leaves 3 gets bones 3 and 4 back from the reference, and
        // one that leaves 7 is cut to 5. Without this the pose would no longer match the skeleton.
        local_.resize(skeleton.boneCount());
        for (std::size_t i = written; i < local_.size(); ++i) {
            local_[i] = skeleton.bones()[i].reference;
        }
    }
    compose();
}

void SkeletalMeshComponent::compose() {
    // Cleared before the test, so a missing mesh or skeleton leaves both empty instead of stale.
    component_.clear();
    skin_.clear();
    if (!mesh_ || !mesh_->skeleton()) {
        return;
    }
    composeComponentSpace(*mesh_->skeleton(), local_, component_);
    const std::vector<Matrix4>& inverse = mesh_->inverseReference();
    skin_.resize(component_.size());
    for (std::size_t i = 0; i < component_.size(); ++i) {
        // The inverses were made when the mesh was, one per bone, so the skeleton must not gain
        // bones after that.
        skin_[i] = skinMatrix(component_[i], inverse[i]);
    }
}

std::optional<Transform> SkeletalMeshComponent::boneWorldTransform(std::string_view bone) const {
    const std::optional<int> index =
        mesh_ && mesh_->skeleton() ? mesh_->skeleton()->findBone(bone) : std::nullopt;
    if (!index || static_cast<std::size_t>(*index) >= component_.size()) {
        return std::nullopt;
    }
    // The pose is from the last update but the placement is read now, so moving the component
    // moves the answer without a new update.
    return component_[static_cast<std::size_t>(*index)].within(worldPlacement());
}

std::optional<Vector3> SkeletalMeshComponent::boneWorldPosition(std::string_view bone) const {
    std::optional<Transform> transform = boneWorldTransform(bone);
    return transform ? std::optional<Vector3>(transform->location) : std::nullopt;
}

} // namespace tavro::platform
