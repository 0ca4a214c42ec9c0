#pragma once

#include <string>
#include <string_view>

namespace tavro::platform {

class Actor;

enum class PlayEndCause : unsigned char {
    WorldTornDown,
    Quitting,
};

// A part of an actor, created by it and owned by it. It begins play with its actor (or at once, when it is
// created after), and ticks after its actor when its tick is on.
class ActorComponent {
public:
    explicit ActorComponent(std::string name) : name_(std::move(name)) {}
    virtual ~ActorComponent() = default;
    ActorComponent(const ActorComponent&) = delete;
    ActorComponent& operator=(const ActorComponent&) = delete;

    const std::string& name() const { return name_; }
    Actor* owner() const { return owner_; }
    bool hasBegunPlay() const { return begunPlay_; }
    bool isTickEnabled() const { return tickEnabled_; }
    void setTickEnabled(bool enabled) { tickEnabled_ = enabled; }

protected:
    virtual void beginPlay() {}
    virtual void endPlay(PlayEndCause reason) { (void)reason; }
    virtual void tick(double deltaSeconds) { (void)deltaSeconds; }

private:
    friend class Actor;

    std::string name_;
    Actor* owner_ = nullptr;
    bool begunPlay_ = false;
    bool tickEnabled_ = false;
};

} // namespace tavro::platform
