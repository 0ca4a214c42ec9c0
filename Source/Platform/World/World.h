#pragma once

#include "Platform/World/Actor.h"
#include "Platform/World/InputEvent.h"
#include "Platform/World/InputMode.h"
#include "Platform/World/Viewport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tavro::platform {

class GameMode;
class PlayerController;

// Sees an input event before the game; true when it took it.
using UiInputHook = std::function<bool(const InputEvent& event)>;
// Runs once a frame after the actors (interface updates and painting).
using FrameHook = std::function<void(double deltaSeconds)>;

// The place actors live: it owns them, starts and ends their play, and runs the frame.
//
// A frame runs the player controller, then every ticking actor in spawn order (an actor spawned during
// the frame first ticks in the next), then the frame hooks in the order they were added.
class World {
public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Always succeeds. In a world that has begun play, the actor begins play at once.
    template <typename ActorType, typename... Arguments>
    ActorType& spawnActor(const Transform& transform = Transform::identity(), Arguments&&... arguments) {
        auto actor = std::make_unique<ActorType>(std::forward<Arguments>(arguments)...);
        ActorType& spawned = *actor;
        adoptActor(std::move(actor), transform);
        return spawned;
    }
    Actor& spawnActor(std::unique_ptr<Actor> actor, const Transform& transform = Transform::identity());

    // Spawns the game mode, which spawns the player's controller and pawn, then begins play.
    template <typename Mode, typename... Arguments> Mode& startPlay(Arguments&&... arguments) {
        Mode& mode = spawnActor<Mode>(Transform::identity(), std::forward<Arguments>(arguments)...);
        startPlayWith(mode);
        return mode;
    }

    // Begins play for every actor, in spawn order (once).
    void beginPlay();
    // Ends play for every actor, in spawn order (once); the world ticks no more.
    void endPlay(PlayEndCause reason);
    bool hasBegunPlay() const { return begunPlay_; }
    bool hasEndedPlay() const { return endedPlay_; }

    void tick(double deltaSeconds);
    // The length of the last frame.
    double deltaSeconds() const { return deltaSeconds_; }
    std::uint64_t frameCount() const { return frameCount_; }

    std::size_t actorCount() const { return actors_.size(); }
    Actor& actorAt(std::size_t index) const { return *actors_[index]; }
    template <typename ActorType> ActorType* findActor() const {
        for (const auto& actor : actors_) {
            if (auto* found = dynamic_cast<ActorType*>(actor.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // Every component of the type, by actor in spawn order, then in creation order.
    template <typename Component> std::vector<Component*> componentsOfType() const {
        std::vector<Component*> found;
        for (const auto& actor : actors_) {
            for (const auto& component : actor->components()) {
                if (auto* typed = dynamic_cast<Component*>(component.get())) {
                    found.push_back(typed);
                }
            }
        }
        return found;
    }
    // The first player controller spawned; the one that ticks first and takes the game's input.
    PlayerController* playerController() const { return playerController_; }
    GameMode* gameMode() const { return gameMode_; }

    Viewport& viewport() { return viewport_; }
    const Viewport& viewport() const { return viewport_; }

    // The entry for every backend's events. The viewport follows sizes and the pointer at once; the event
    // itself waits for the next tick. There, one event after the other and as the input mode then says,
    // the interface hook sees it and what it leaves runs in the player controller before the next event
    // is looked at: every press reaches the scope the one before it left, in the order pressed. Key
    // releases and pointer moves always reach the controller too, so that no key stays down in the game
    // behind the interface's back and the game knows where the pointer was at each of its events.
    void feedInput(const InputEvent& event);
    void setUiInputHook(UiInputHook hook) { uiInputHook_ = std::move(hook); }
    void setInputMode(const InputModeSetting& setting) { inputMode_ = setting; }
    const InputModeSetting& inputMode() const { return inputMode_; }

    using FrameHookId = std::uint64_t;
    FrameHookId addFrameHook(FrameHook hook);
    void removeFrameHook(FrameHookId id);

private:
    void adoptActor(std::unique_ptr<Actor> actor, const Transform& transform);
    void startPlayWith(GameMode& mode);
    void routeFrameInput();
    void routeInput(const InputEvent& event);

    std::vector<std::unique_ptr<Actor>> actors_;
    PlayerController* playerController_ = nullptr;
    GameMode* gameMode_ = nullptr;
    Viewport viewport_;
    UiInputHook uiInputHook_;
    InputModeSetting inputMode_;
    std::vector<std::pair<FrameHookId, FrameHook>> frameHooks_;
    // Fed since the last tick, in the order fed.
    std::vector<InputEvent> frameInput_;
    FrameHookId nextFrameHookId_ = 1;
    double deltaSeconds_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool begunPlay_ = false;
    bool endedPlay_ = false;
};

} // namespace tavro::platform
