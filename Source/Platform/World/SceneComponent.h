#pragma once

#include "Platform/World/ActorComponent.h"
#include "Platform/World/Transform.h"

#include <vector>

namespace tavro::platform {

enum class AttachRule : unsigned char {
    // The relative transform stays; the component moves with its new parent.
    KeepLocal,
    // The world transform stays; the relative transform is worked out from the new parent.
    KeepWorldPlacement,
};

// A component with a place in the world: a transform relative to its parent (or to the world when it has
// none), children, and two switches for drawing (visible, and hidden in game).
class SceneComponent : public ActorComponent {
public:
    using ActorComponent::ActorComponent;
    ~SceneComponent() override;

    const Transform& localPlacement() const { return relative_; }
    Vector3 localPosition() const { return relative_.location; }
    Orientation localOrientation() const { return relative_.orientation(); }
    Vector3 localScale() const { return relative_.scale; }
    void setLocalPlacement(const Transform& transform) { relative_ = transform; }
    void setLocalPosition(const Vector3& location) { relative_.location = location; }
    void setLocalOrientation(const Orientation& rotation) { relative_.rotation = rotation.toQuaternion(); }
    void setLocalOrientation(const Quaternion& rotation) { relative_.rotation = rotation; }
    void setLocalScale(const Vector3& scale) { relative_.scale = scale; }

    Transform worldPlacement() const;
    Vector3 worldPosition() const { return worldPlacement().location; }
    Orientation worldOrientation() const { return worldPlacement().orientation(); }
    Vector3 worldScale() const { return worldPlacement().scale; }
    Vector3 forwardAxis() const { return worldPlacement().transformDirection({1.0, 0.0, 0.0}); }
    Vector3 rightAxis() const { return worldPlacement().transformDirection({0.0, 1.0, 0.0}); }
    Vector3 upAxis() const { return worldPlacement().transformDirection({0.0, 0.0, 1.0}); }
    void setWorldPlacement(const Transform& transform);
    void setWorldPosition(const Vector3& location);
    void setWorldOrientation(const Orientation& rotation);
    void shiftBy(const Vector3& offset) { setWorldPosition(worldPosition() + offset); }

    // False (and nothing changes) when the parent is this component or one of its descendants.
    bool attachTo(SceneComponent& parent, AttachRule rule = AttachRule::KeepLocal);
    void detach(AttachRule rule = AttachRule::KeepWorldPlacement);
    SceneComponent* parent() const { return parent_; }
    const std::vector<SceneComponent*>& children() const { return children_; }

    bool isVisible() const { return visible_; }
    bool isHiddenInPlay() const { return hiddenInPlay_; }
    void setVisibility(bool visible, bool includeChildren = false);
    void setHiddenInPlay(bool hidden, bool includeChildren = false);
    // What a renderer draws: visible and not hidden in game (each component decides for itself).
    bool isShown() const { return visible_ && !hiddenInPlay_; }

protected:
    // The frame the children's relative transforms are measured in: this component's world transform,
    // unless the component holds its children somewhere else (a camera boom holds them at its far end).
    virtual Transform childFrame() const { return worldPlacement(); }

private:
    Transform parentFrame() const;

    Transform relative_;
    SceneComponent* parent_ = nullptr;
    std::vector<SceneComponent*> children_;
    bool visible_ = true;
    bool hiddenInPlay_ = false;
};

} // namespace tavro::platform
