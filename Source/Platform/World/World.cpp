/*
 * Runs the life of a world: actors are adopted, begin play, tick and end play, with two flags
 * guarding each stage against running twice. Input is stored by feedInput and handed out at the
 * start of the next tick, before anything ticks. The first player controller and game mode adopted
 * are remembered, and the controller receives the routed input.
 */
#include "Platform/World/World.h"

#include "Platform/World/GameMode.h"
#include "Platform/World/PlayerController.h"

#include <algorithm>

namespace tavro::platform {

World::~World() {
    // Play ends while all the actors still exist, so that none is called after another has been
    // destroyed.
    if (begunPlay_ && !endedPlay_) {
        endPlay(PlayEndCause::WorldTornDown);
    }
    // The last spawned first: later actors may hold on to earlier ones.
    while (!actors_.empty()) {
        actors_.pop_back();
    }
}

Actor& World::spawnActor(std::unique_ptr<Actor> actor, const Transform& transform) {
    // Taken before the move, which empties the pointer but leaves the actor where it is.
    Actor& spawned = *actor;
    adoptActor(std::move(actor), transform);
    return spawned;
}

void World::adoptActor(std::unique_ptr<Actor> actor, const Transform& transform) {
    // World, placement and list entry are all set before startPlay, so the actor can rely on them
    // when its play begins.
    actor->world_ = this;
    actor->setWorldPlacement(transform);
    Actor& adopted = *actor;
    actors_.push_back(std::move(actor));
    if (playerController_ == nullptr) {
        playerController_ = dynamic_cast<PlayerController*>(&adopted);
    }
    if (gameMode_ == nullptr) {
        gameMode_ = dynamic_cast<GameMode*>(&adopted);
    }
    if (begunPlay_ && !endedPlay_) {
        adopted.startPlay();
    }
}

void World::startPlayWith(GameMode& mode) {
    // Comes before beginPlay, so what it spawns waits and starts along with the other actors.
    mode.spawnPlayer();
    beginPlay();
}

void World::beginPlay() {
    if (begunPlay_) {
        return;
    }
    begunPlay_ = true;
    // By index: an actor's begin play may spawn another, which then begins on spawning.
    for (std::size_t i = 0; i < actors_.size(); ++i) {
        actors_[i]->startPlay();
    }
}

void World::endPlay(PlayEndCause reason) {
    if (!begunPlay_ || endedPlay_) {
        return;
    }
    // Set before the loop: a nested endPlay then returns at once, and an actor spawned by a
    // stopPlay does not begin play.
    endedPlay_ = true;
    for (std::size_t i = 0; i < actors_.size(); ++i) {
        actors_[i]->stopPlay(reason);
    }
}

void World::tick(double deltaSeconds) {
    if (!begunPlay_ || endedPlay_) {
        return;
    }
    deltaSeconds_ = deltaSeconds;
    ++frameCount_;
    routeFrameInput();
    // Counted after input, so an actor spawned by an input event ticks in this frame, while one
    // spawned by playerTick or another actor's tick waits for the next.
    const std::size_t count = actors_.size();
    if (playerController_ != nullptr && playerController_->isTickEnabled()) {
        playerController_->playerTick(deltaSeconds);
    }
    for (std::size_t i = 0; i < count; ++i) {
        actors_[i]->runTick(deltaSeconds);
    }
    // By id: a hook may add or remove hooks.
    std::vector<FrameHookId> ids;
    ids.reserve(frameHooks_.size());
    for (const auto& [id, hook] : frameHooks_) {
        ids.push_back(id);
    }
    for (const FrameHookId id : ids) {
        const auto found = std::find_if(frameHooks_.begin(), frameHooks_.end(),
                                        [id](const auto& entry) { return entry.first == id; });
        if (found != frameHooks_.end()) {
            // Run from a copy, because the hook may remove itself or add others, which would
            // destroy or move the stored function during the call.
            FrameHook hook = found->second;
            hook(deltaSeconds);
        }
    }
}

void World::feedInput(const InputEvent& event) {
    switch (event.kind) {
    case InputEventKind::Resize:
        viewport_.setSize({event.width, event.height});
        break;
    case InputEventKind::MouseMove:
        viewport_.setMousePosition(event.position);
        break;
    case InputEventKind::MouseLeave:
        viewport_.setMousePosition(std::nullopt);
        break;
    default:
        // Other events update the pointer only when they carry a position; without one the last
        // known position stays.
        if (event.position) {
            viewport_.setMousePosition(event.position);
        }
        break;
    }
    frameInput_.push_back(event);
}

void World::routeFrameInput() {
    std::vector<InputEvent> events;
    // Swapping leaves an empty queue, so events fed while these are routed wait for the next tick
    // and do not disturb the loop.
    events.swap(frameInput_);
    for (const InputEvent& event : events) {
        routeInput(event);
    }
}

void World::routeInput(const InputEvent& event) {
    // Releases and the pointer's moves reach the game whatever the interface does with them.
    const bool release = event.kind == InputEventKind::KeyUp || event.kind == InputEventKind::MouseMove ||
                         event.kind == InputEventKind::MouseLeave;
    bool taken = false;
    // In GameOnly the hook is not asked and taken stays false. In UiOnly a press stops below even
    // if the hook left it, while a KeyUp goes on even if the hook took it.
    if (inputMode_.mode != InputMode::GameOnly && uiInputHook_) {
        taken = uiInputHook_(event);
    }
    if (inputMode_.mode == InputMode::UiOnly && !release) {
        return;
    }
    if ((taken && !release) || playerController_ == nullptr) {
        return;
    }
    if (playerController_->isTickEnabled()) {
        playerController_->runInput(event);
    } else {
        playerController_->queueInput(event);
    }
}

World::FrameHookId World::addFrameHook(FrameHook hook) {
    // Ids count up and are not reused, so removing an old id again cannot hit a newer hook.
    const FrameHookId id = nextFrameHookId_++;
    frameHooks_.emplace_back(id, std::move(hook));
    return id;
}

void World::removeFrameHook(FrameHookId id) {
    std::erase_if(frameHooks_, [id](const auto& entry) { return entry.first == id; });
}

} // namespace tavro::platform
