#pragma once

#include "Platform/World/ActorComponent.h"
#include "Platform/World/Transform.h"

#include <vector>

namespace tavro::platform {

enum class AttachRule : unsigned char {
    // The relative transform stays; the component moves with its new parent.
    KeepRelative,
    // The world transform stays; the relative transform is worked out from the new parent.
    KeepWorld,
};

// A component with a place in the world: a transform relative to its parent (or to the world when it has
// none), children, and two switches for drawing (visible, and hidden in game).
class SceneComponent : public ActorComponent {
public:
    using ActorComponent::ActorComponent;
    ~SceneComponent() override;

    const Transform& relativeTransform() const { return relative_; }
    Vector3 relativeLocation() const { return relative_.location; }
    Rotator relativeRotation() const { return relative_.rotator(); }
    Vector3 relativeScale() const { return relative_.scale; }
    void setRelativeTransform(const Transform& transform) { relative_ = transform; }
    void setRelativeLocation(const Vector3& location) { relative_.location = location; }
    void setRelativeRotation(const Rotator& rotation) { relative_.rotation = rotation.toQuaternion(); }
    void setRelativeRotation(const Quaternion& rotation) { relative_.rotation = rotation; }
    void setRelativeScale(const Vector3& scale) { relative_.scale = scale; }

    Transform worldTransform() const;
    Vector3 worldLocation() const { return worldTransform().location; }
    Rotator worldRotation() const { return worldTransform().rotator(); }
    Vector3 worldScale() const { return worldTransform().scale; }
    Vector3 forwardVector() const { return worldTransform().transformDirection({1.0, 0.0, 0.0}); }
    Vector3 rightVector() const { return worldTransform().transformDirection({0.0, 1.0, 0.0}); }
    Vector3 upVector() const { return worldTransform().transformDirection({0.0, 0.0, 1.0}); }
    void setWorldTransform(const Transform& transform);
    void setWorldLocation(const Vector3& location);
    void setWorldRotation(const Rotator& rotation);
    void addWorldOffset(const Vector3& offset) { setWorldLocation(worldLocation() + offset); }

    // False (and nothing changes) when the parent is this component or one of its descendants.
    bool attachTo(SceneComponent& parent, AttachRule rule = AttachRule::KeepRelative);
    void detach(AttachRule rule = AttachRule::KeepWorld);
    SceneComponent* parent() const { return parent_; }
    const std::vector<SceneComponent*>& children() const { return children_; }

    bool isVisible() const { return visible_; }
    bool isHiddenInGame() const { return hiddenInGame_; }
    void setVisibility(bool visible, bool propagateToChildren = false);
    void setHiddenInGame(bool hidden, bool propagateToChildren = false);
    // What a renderer draws: visible and not hidden in game (each component decides for itself).
    bool isShown() const { return visible_ && !hiddenInGame_; }

protected:
    // The frame the children's relative transforms are measured in: this component's world transform,
    // unless the component holds its children somewhere else (a camera boom holds them at its far end).
    virtual Transform childFrame() const { return worldTransform(); }

private:
    Transform parentFrame() const;

    Transform relative_;
    SceneComponent* parent_ = nullptr;
    std::vector<SceneComponent*> children_;
    bool visible_ = true;
    bool hiddenInGame_ = false;
};

} // namespace tavro::platform
