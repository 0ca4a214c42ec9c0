/*
 * Links a player to a pawn, runs the player's input and answers questions about the view. Events
 * wait in queued_ until playerTick or runInput works through them in order; runEvent updates the
 * router's key state and passes key events through inputKey to the router, and playerTick then
 * runs the axes. The controller and its pawn point at each other, and both ends are changed
 * together. The ray and pixel queries all build on cameraView, so they give nothing whenever it
 * does.
 */
#include "Platform/World/PlayerController.h"

#include "Platform/World/Pawn.h"
#include "Platform/World/ViewCamera.h"
#include "Platform/World/World.h"

#include <algorithm>

namespace tavro::platform {

PlayerController::PlayerController() : ownBindings_(std::make_unique<InputBindings>()) {
    setTickEnabled(true);
}

// Clears the pawn's side directly, so that it keeps no pointer to a dead controller; onUnpossess
// is not called here.
PlayerController::~PlayerController() {
    if (pawn_ != nullptr) {
        pawn_->controller_ = nullptr;
        pawn_->bindings_.reset();
    }
}

// The order matters: both old links are cut first, since the other controller's unpossess would
// reset the pawn's bindings. Only then are fresh bindings made and filled, and onPossess sees the
// finished link. Possessing the same pawn again changes nothing and keeps its bindings.
void PlayerController::possess(Pawn& pawn) {
    if (pawn_ == &pawn) {
        return;
    }
    unpossess();
    if (pawn.controller_ != nullptr) {
        pawn.controller_->unpossess();
    }
    pawn_ = &pawn;
    pawn.controller_ = this;
    pawn.bindings_ = std::make_unique<InputBindings>();
    pawn.setupPlayerInput(*pawn.bindings_);
    onPossess(pawn);
}

void PlayerController::unpossess() {
    if (pawn_ == nullptr) {
        return;
    }
    pawn_->controller_ = nullptr;
    pawn_->bindings_.reset();
    // Cleared before the hook, so onUnpossess already finds pawn() null.
    pawn_ = nullptr;
    onUnpossess();
}

// Removing first keeps a component in the list once; pushing it again moves it above the other
// pushed ones. The list does not own it, so it must be removed before it is destroyed.
void PlayerController::pushInputBindings(InputBindings& bindings) {
    removeInputBindings(bindings);
    pushed_.push_back(&bindings);
}

void PlayerController::removeInputBindings(InputBindings& bindings) {
    std::erase(pushed_, &bindings);
}

void PlayerController::setInputMode(const InputModeSetting& setting) {
    // Without a world the setting is dropped, not kept for later.
    if (World* home = world()) {
        home->setInputMode(setting);
    }
}

std::vector<InputBindings*> PlayerController::inputStack() const {
    std::vector<InputBindings*> stack;
    stack.push_back(ownBindings_.get());
    // Reversed, as the stack runs top first: after two pushes it reads own, second pushed, first
    // pushed, pawn's.
    stack.insert(stack.end(), pushed_.rbegin(), pushed_.rend());
    if (pawn_ != nullptr && pawn_->bindings_) {
        stack.push_back(pawn_->bindings_.get());
    }
    return stack;
}

void PlayerController::beginPlay() {
    if (!ownBindingsReady_) {
        // The flag makes the setup run once, even if beginPlay is called again.
        ownBindingsReady_ = true;
        setupInputBindings(*ownBindings_);
    }
}

bool PlayerController::inputKey(const KeyInput& input) {
    // Built afresh for each event, so a component pushed by one event's handler already takes part
    // in the next event.
    const std::vector<InputBindings*> stack = inputStack();
    return router_.dispatch(stack, keyMap_, input);
}

void PlayerController::runEvent(const InputEvent& event) {
    // An event that carries no position leaves the pointer at its last known place, unless it says
    // that the mouse left.
    if (event.kind == InputEventKind::MouseMove || event.position) {
        eventPointer_ = event.position;
    } else if (event.kind == InputEventKind::MouseLeave) {
        eventPointer_.reset();
    }
    switch (event.kind) {
    case InputEventKind::KeyDown:
        // Noted before the modifiers are read, so a press of LeftCtrl itself carries ctrl.
        router_.noteKeyDown(event.key);
        inputKey({event.key, event.repeat ? KeyEventType::Repeat : KeyEventType::Pressed,
                  router_.heldModifiers()});
        break;
    case InputEventKind::KeyUp:
        router_.noteKeyUp(event.key);
        inputKey({event.key, KeyEventType::Released, router_.heldModifiers()});
        break;
    case InputEventKind::Wheel:
        router_.addWheel(event.wheelNotches);
        break;
    default:
        break;
    }
}

void PlayerController::runQueuedInput() {
    std::vector<InputEvent> events;
    // Swapped out so that a handler can queue events without disturbing the loop; those wait for
    // the next run.
    events.swap(queued_);
    runningQueuedInput_ = true;
    for (const InputEvent& event : events) {
        runEvent(event);
    }
    runningQueuedInput_ = false;
}

void PlayerController::runInput(const InputEvent& event) {
    // Behind what was queued before play could run it.
    queued_.push_back(event);
    runQueuedInput();
}

void PlayerController::playerTick(double deltaSeconds) {
    (void)deltaSeconds;
    runQueuedInput();
    // Taken after the queued keys have run: a key pressed this frame already drives its axes, and
    // a pawn possessed by a handler is in the stack. A key pressed and released within the same
    // frame adds nothing.
    const std::vector<InputBindings*> stack = inputStack();
    router_.dispatchAxes(stack, keyMap_);
}

std::optional<Vector2> PlayerController::mousePosition() const {
    if (runningQueuedInput_) {
        return eventPointer_;
    }
    const World* home = world();
    return home != nullptr ? home->viewport().mousePosition() : std::nullopt;
}

ViewportSize PlayerController::viewportSize() const {
    const World* home = world();
    return home != nullptr ? home->viewport().size() : ViewportSize{};
}

std::optional<CameraView> PlayerController::cameraView() const {
    const ViewportSize size = viewportSize();
    if (pawn_ == nullptr || !size.hasArea()) {
        return std::nullopt;
    }
    // The pawn's own camera wins; without one, the view is placed and turned like the pawn itself.
    if (const ViewCamera* camera = pawn_->findComponent<ViewCamera>()) {
        return camera->view(size);
    }
    CameraView view;
    const Transform place = pawn_->worldPlacement();
    view.location = place.location;
    view.rotation = place.rotation;
    view.viewport = size;
    return view;
}

std::optional<Ray> PlayerController::rayThroughPixel(Vector2 screen) const {
    const std::optional<CameraView> view = cameraView();
    return view ? view->deproject(screen) : std::nullopt;
}

// Inside a handler for queued input this uses the pointer of that event, so a click picks what lay
// under it even if the mouse has moved on since.
std::optional<Ray> PlayerController::rayUnderPointer() const {
    const std::optional<Vector2> mouse = mousePosition();
    return mouse ? rayThroughPixel(*mouse) : std::nullopt;
}

std::optional<Vector2> PlayerController::pixelOf(const Vector3& world) const {
    const std::optional<CameraView> view = cameraView();
    return view ? view->project(world) : std::nullopt;
}

} // namespace tavro::platform
