/*
 * Runs an actor and its components through beginning play, ticking and ending play, and passes
 * placement calls on to the root component. The actor's begunPlay_ and endedPlay_ let it start and
 * stop once each, and stopping before starting does nothing. Each component's own begunPlay_ keeps
 * it from beginning twice, whether adoptComponent or startPlay gets to it first.
 */
#include "Platform/World/Actor.h"

namespace tavro::platform {

Actor::~Actor() {
    // The last made first, so that children usually go before the components they hang from.
    while (!components_.empty()) {
        components_.pop_back();
    }
}

ActorComponent* Actor::findComponent(std::string_view name) const {
    for (const auto& component : components_) {
        if (component->name() == name) {
            return component.get();
        }
    }
    return nullptr;
}

void Actor::adoptComponent(std::unique_ptr<ActorComponent> component) {
    component->owner_ = this;
    // Taken before the move below leaves the pointer null.
    ActorComponent& adopted = *component;
    components_.push_back(std::move(component));
    if (begunPlay_ && !endedPlay_) {
        // Set before the hook runs, so that a startPlay loop still under way passes over this
        // component.
        adopted.begunPlay_ = true;
        adopted.beginPlay();
    }
}

Transform Actor::worldPlacement() const {
    return root_ != nullptr ? root_->worldPlacement() : Transform::identity();
}

bool Actor::setWorldPlacement(const Transform& transform) {
    if (root_ == nullptr) {
        return false;
    }
    root_->setWorldPlacement(transform);
    return true;
}

bool Actor::setWorldPosition(const Vector3& location) {
    if (root_ == nullptr) {
        return false;
    }
    root_->setWorldPosition(location);
    return true;
}

bool Actor::setWorldOrientation(const Orientation& rotation) {
    if (root_ == nullptr) {
        return false;
    }
    root_->setWorldOrientation(rotation);
    return true;
}

bool Actor::shiftBy(const Vector3& offset) {
    if (root_ == nullptr) {
        return false;
    }
    root_->shiftBy(offset);
    return true;
}

void Actor::startPlay() {
    if (begunPlay_) {
        return;
    }
    begunPlay_ = true;
    // By index: a component's begin play may create another, which then begins on creation.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Refers to the component itself, not to its slot, so it stays valid when beginPlay
        // creates another and the vector grows.
        ActorComponent& component = *components_[i];
        if (!component.begunPlay_) {
            component.begunPlay_ = true;
            component.beginPlay();
        }
    }
    beginPlay();
}

void Actor::stopPlay(PlayEndCause reason) {
    if (!begunPlay_ || endedPlay_) {
        return;
    }
    // Set before the hooks, so a nested stopPlay returns at once and a component created while
    // ending does not begin play.
    endedPlay_ = true;
    endPlay(reason);
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->endPlay(reason);
    }
}

void Actor::runTick(double deltaSeconds) {
    if (tickEnabled_) {
        tick(deltaSeconds);
    }
    // Counted after the actor's own tick: components made there can tick this frame, those made by
    // a component's tick wait for the next.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        ActorComponent& component = *components_[i];
        if (component.tickEnabled_ && component.begunPlay_) {
            component.tick(deltaSeconds);
        }
    }
}

} // namespace tavro::platform
