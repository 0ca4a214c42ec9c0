#pragma once

#include "Platform/World/ActorComponent.h"
#include "Platform/World/SceneComponent.h"
#include "Platform/World/Transform.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace tavro::platform {

class World;

// A thing in a world, spawned into it and owned by it. It owns its components; its place is its root
// component's. Nothing in a world collides, so moves are never blocked.
class Actor {
public:
    Actor() = default;
    virtual ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    World* world() const { return world_; }
    bool hasBegunPlay() const { return begunPlay_; }
    bool hasEndedPlay() const { return endedPlay_; }
    bool isTickEnabled() const { return tickEnabled_; }
    void setTickEnabled(bool enabled) { tickEnabled_ = enabled; }

    // Components are created in the constructor, or later; one created after begin play begins at once.
    template <typename Component, typename... Arguments>
    Component& createComponent(std::string name, Arguments&&... arguments) {
        auto component = std::make_unique<Component>(std::move(name), std::forward<Arguments>(arguments)...);
        Component& created = *component;
        adoptComponent(std::move(component));
        return created;
    }
    const std::vector<std::unique_ptr<ActorComponent>>& components() const { return components_; }
    ActorComponent* findComponent(std::string_view name) const;
    template <typename Component> Component* findComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<Component*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }

    SceneComponent* rootComponent() const { return root_; }
    // The component must be one of this actor's.
    void setRootComponent(SceneComponent* root) { root_ = root; }

    // Without a root component the actor sits at the origin and the setters answer false.
    Transform worldPlacement() const;
    Vector3 worldPosition() const { return worldPlacement().location; }
    Orientation worldOrientation() const { return worldPlacement().orientation(); }
    bool setWorldPlacement(const Transform& transform);
    bool setWorldPosition(const Vector3& location);
    bool setWorldOrientation(const Orientation& rotation);
    bool shiftBy(const Vector3& offset);

protected:
    virtual void beginPlay() {}
    virtual void endPlay(PlayEndCause reason) { (void)reason; }
    virtual void tick(double deltaSeconds) { (void)deltaSeconds; }

private:
    friend class World;

    void adoptComponent(std::unique_ptr<ActorComponent> component);
    // The actor's own hook after its components' (so a component is ready when the actor's body runs);
    // at the end, the actor's before its components'.
    void startPlay();
    void stopPlay(PlayEndCause reason);
    void runTick(double deltaSeconds);

    World* world_ = nullptr;
    std::vector<std::unique_ptr<ActorComponent>> components_;
    SceneComponent* root_ = nullptr;
    bool begunPlay_ = false;
    bool endedPlay_ = false;
    bool tickEnabled_ = false;
};

} // namespace tavro::platform
