#pragma once

#include "Platform/World/Actor.h"
#include "Platform/World/CameraView.h"
#include "Platform/World/InputBindings.h"
#include "Platform/World/InputEvent.h"
#include "Platform/World/InputMode.h"
#include "Platform/World/InputRouter.h"
#include "Platform/World/KeyMap.h"
#include "Platform/World/Viewport.h"

#include <memory>
#include <optional>
#include <vector>

namespace tavro::platform {

class Pawn;

// The player's will in the world: it possesses a pawn, takes the input the interface leaves, runs it
// through its stack of input components (its own on top, pushed ones below it, the pawn's at the bottom)
// and sees the world through the pawn's camera.
class PlayerController : public Actor {
public:
    PlayerController();
    ~PlayerController() override;

    Pawn* pawn() const { return pawn_; }
    // Releases the pawn held before; the pawn's input component is set up afresh.
    void possess(Pawn& pawn);
    void unpossess();

    InputBindings& inputBindings() { return *ownBindings_; }
    // A component pushed later sits above those pushed before it, below the controller's own.
    void pushInputBindings(InputBindings& bindings);
    void removeInputBindings(InputBindings& bindings);
    const KeyMap& keyMap() const { return keyMap_; }
    void setKeyMap(KeyMap keyMap) { keyMap_ = std::move(keyMap); }
    bool isKeyDown(Key key) const { return router_.isKeyDown(key); }
    Modifiers heldModifiers() const { return router_.heldModifiers(); }
    // For the world: an event to run in this controller's next frame.
    void queueInput(const InputEvent& event) { queued_.push_back(event); }
    // For the world: an event the interface left, run now in the frame's tick, after whatever was queued
    // before it, so that it never runs behind a later event the interface takes.
    void runInput(const InputEvent& event);

    bool showsPointer() const { return showPointer_; }
    void setPointerShown(bool show) { showPointer_ = show; }
    // The world's input mode, set through the controller that wants it.
    void setInputMode(const InputModeSetting& setting);

    // While the frame's queued input runs, where the pointer was at the event being run; else where it is.
    std::optional<Vector2> mousePosition() const;
    ViewportSize viewportSize() const;
    // The view through the pawn's camera (its first ViewCamera; else the pawn's own place, 90 degrees);
    // nothing without a pawn or a viewport area.
    std::optional<CameraView> cameraView() const;
    std::optional<Ray> rayThroughPixel(Vector2 screen) const;
    std::optional<Ray> rayUnderPointer() const;
    std::optional<Vector2> pixelOf(const Vector3& world) const;

    // The frame's work, run by the world before any other actor's tick. The base runs the queued input:
    // every key event through inputKey, then the axes.
    virtual void playerTick(double deltaSeconds);

protected:
    void beginPlay() override;
    virtual void setupInputBindings(InputBindings& bindings) { (void)bindings; }
    virtual void onPossess(Pawn& pawn) { (void)pawn; }
    virtual void onUnpossess() {}
    // One key event; the base hands it to the bindings the key reaches. True when something took it.
    virtual bool inputKey(const KeyInput& input);

private:
    friend class Pawn;

    std::vector<InputBindings*> inputStack() const;
    void runEvent(const InputEvent& event);
    void runQueuedInput();

    Pawn* pawn_ = nullptr;
    std::unique_ptr<InputBindings> ownBindings_;
    bool ownBindingsReady_ = false;
    std::vector<InputBindings*> pushed_;
    KeyMap keyMap_;
    InputRouter router_;
    std::vector<InputEvent> queued_;
    bool runningQueuedInput_ = false;
    std::optional<Vector2> eventPointer_;
    bool showPointer_ = false;
};

} // namespace tavro::platform
