/*
 * Checks how key, mouse, wheel and touch events travel through a world to the game's bindings.
 * Events are fed first and handled in the next tick, where the interface's hook comes before the
 * controller's bindings and those come before the pawn's. Handlers at both levels write into one
 * shared journal, so comparing a frame's journal shows which binding ran, in what order, and which
 * were hidden. The last tests cover how a game mode spawns and connects the controller and pawn
 * that make up this stack.
 */
#include "Platform/World/GameMode.h"
#include "Platform/World/HeadlessInput.h"
#include "Platform/World/Pawn.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tavro::platform {
namespace {

using Journal = std::vector<std::string>;

// A game's names for its actions and axes; the platform knows none of them.
namespace names {
constexpr std::string_view SelectHex = "SelectHex";
constexpr std::string_view DragMap = "DragMap";
constexpr std::string_view EndTurn = "EndTurn";
constexpr std::string_view Attack = "Attack";
constexpr std::string_view MoveForward = "MoveForward";
constexpr std::string_view MoveRight = "MoveRight";
constexpr std::string_view Zoom = "Zoom";
} // namespace names

// The pawn binds this action to J, a key the controller also binds as a chord, so the journal
// tells which of the two got it.
constexpr std::string_view kInspect = "Inspect";

// Several keys may feed one axis, with the sign of the scale giving the direction. The entries in
// each braced list must have exactly the same type, so a scale written 1.0 instead of 1.0f would
// not compile.
KeyMap TestKeyMap() {
    KeyMap keys;
    for (const auto& [action, key] :
         {std::pair{names::SelectHex, Key::MouseLeft}, std::pair{names::DragMap, Key::MouseRight},
          std::pair{names::EndTurn, Key::Space}, std::pair{names::Attack, Key::X},
          std::pair{kInspect, Key::J}}) {
        // No modifiers here means that none are required. Others may be held and the action still
        // fires.
        keys.addActionKey(action, {key, Modifiers::none()});
    }
    for (const auto& [axis, key, scale] :
         {std::tuple{names::MoveForward, Key::W, 1.0f}, std::tuple{names::MoveForward, Key::S, -1.0f},
          std::tuple{names::MoveForward, Key::Up, 1.0f}, std::tuple{names::MoveForward, Key::Down, -1.0f},
          std::tuple{names::MoveRight, Key::D, 1.0f}, std::tuple{names::MoveRight, Key::A, -1.0f},
          std::tuple{names::MoveRight, Key::Right, 1.0f}, std::tuple{names::MoveRight, Key::Left, -1.0f},
          std::tuple{names::Zoom, Key::MouseWheel, 1.0f}}) {
        keys.addAxisKey(axis, {key, scale});
    }
    return keys;
}

// The pawn's component, at the bottom of the stack: the pan and zoom axes and two actions.
class RecordingPawn : public Pawn {
public:
    explicit RecordingPawn(Journal& journal) : journal_(journal) {}

protected:
    void setupPlayerInput(InputBindings& bindings) override {
        for (std::string_view axis : {names::MoveForward, names::MoveRight, names::Zoom}) {
            bindings.bindAxis(axis, [this, axis](float value) {
                // An axis at rest leaves no entry, so a test can expect an empty journal from a
                // quiet frame. The cast drops fractions, which is harmless while scales and wheel
                // turns are whole numbers.
                if (value != 0.0f) {
                    journal_.push_back(std::string(axis) + "=" + std::to_string(static_cast<int>(value)));
                }
            });
        }
        bindings.bindAction(names::EndTurn, KeyEventType::Pressed,
                            [this] { journal_.push_back("end turn"); });
        bindings.bindAction(kInspect, KeyEventType::Pressed, [this] { journal_.push_back("inspect"); });
    }

private:
    Journal& journal_;
};

// The controller's component, on top: chords and actions as the game binds them.
class RecordingController : public PlayerController {
public:
    explicit RecordingController(Journal& journal) : journal_(journal) { setKeyMap(TestKeyMap()); }

protected:
    void setupInputBindings(InputBindings& bindings) override {
        // Each handler keeps its own copy of the text. The helper is a local and is gone by the
        // time a key is pressed.
        auto note = [this](std::string text) { return [this, text] { journal_.push_back(text); }; };
        // X is also the key of the attack action, which accepts extra modifiers. With Shift held
        // this chord is the more specific binding and must be the one that runs.
        bindings.bindChord({Key::X, Modifiers::shift()}, KeyEventType::Pressed, note("assault"));
        bindings.bindChord({Key::S, Modifiers::ctrl()}, KeyEventType::Pressed, note("save"));
        bindings.bindChord({Key::S, Modifiers::cmd()}, KeyEventType::Pressed, note("save"));
        bindings.bindChord({Key::J, Modifiers::none()}, KeyEventType::Pressed, note("skip"));
        bindings.bindKey({Key::K, Modifiers::none()}, KeyEventType::Pressed, note("link"));
        bindings.bindKey({Key::K, Modifiers::alt()}, KeyEventType::Pressed, note("unlink all"));
        // The final false makes the binding non-consuming, so Up still reaches the pawn's
        // MoveForward axis below. The repeat binding needs the same, or holding the key would stop
        // the pan.
        bindings.bindChord({Key::Up, Modifiers::none()}, KeyEventType::Pressed, note("cursor up"), false);
        bindings.bindChord({Key::Up, Modifiers::none()}, KeyEventType::Repeat, note("cursor up again"),
                           false);
        bindings.bindAction(names::Attack, KeyEventType::Pressed, note("attack"));
        bindings.bindAction(names::SelectHex, KeyEventType::Pressed, [this] {
            // Reads the position while the press is being handled, so the entry shows where the
            // pointer was at that moment of the frame.
            const auto at = mousePosition();
            journal_.push_back(at ? "select at " + std::to_string(static_cast<int>(at->x)) + "," +
                                        std::to_string(static_cast<int>(at->y))
                                  : "select nowhere");
        });
        bindings.bindAction(names::SelectHex, KeyEventType::Released, note("select released"));
        bindings.bindAction(names::DragMap, KeyEventType::Pressed, note("drag"));
    }

private:
    Journal& journal_;
};

// Both factories keep a reference to the journal they are given, so it must outlive the mode and
// whatever the factories make.
class RecordingMode : public GameMode {
public:
    explicit RecordingMode(Journal& journal) {
        setPlayerControllerFactory([&journal] { return std::make_unique<RecordingController>(journal); });
        setPawnFactory([&journal] { return std::make_unique<RecordingPawn>(journal); });
    }
};

// Member order matters. The journal comes first because the world's actors write into it and must
// be destroyed before it, and the input comes last because it is built from the world.
struct Play {
    Journal journal;
    World world;
    HeadlessInput input{world};

    Play() { world.startPlay<RecordingMode>(journal); }
    // What one frame did.
    Journal frame() {
        // Clearing before the tick leaves just this frame's entries. Calling it twice without new
        // input therefore shows what held keys do on their own.
        journal.clear();
        world.tick(1.0 / 60.0);
        return journal;
    }
};

// Each case holds some modifiers, presses one key and expects what a single frame records. The
// controller's chords want exactly their modifiers, while actions and plain key bindings tolerate
// extra ones.
TEST(Input, ChordsMaskLessSpecificBindingsAndConsumingBindingsHideKeysBelow) {
    struct Case {
        std::vector<Key> held;
        Key key;
        Journal expected;
    };
    const Case cases[] = {
        {{}, Key::X, {"attack"}},
        {{Key::LeftShift}, Key::X, {"assault"}},
        // A key map's key does not mind other modifiers.
        {{Key::RightCtrl}, Key::X, {"attack"}},
        {{}, Key::S, {"MoveForward=-1"}},
        {{Key::LeftCtrl}, Key::S, {"save"}},
        {{Key::LeftCmd}, Key::S, {"save"}},
        // A chord needs exactly its modifiers: Ctrl+Shift+S is no save, and the pan sees S.
        {{Key::LeftCtrl, Key::LeftShift}, Key::S, {"MoveForward=-1"}},
        {{}, Key::J, {"skip"}},
        {{Key::RightShift}, Key::J, {"inspect"}},
        // A bound key, like a key map's, does not mind other modifiers, and the more specific one masks it.
        {{Key::RightShift}, Key::K, {"link"}},
        {{Key::LeftAlt, Key::LeftCtrl}, Key::K, {"unlink all"}},
        // A binding that does not consume lets the key through to the pan.
        {{}, Key::Up, {"cursor up", "MoveForward=1"}},
        {{}, Key::Space, {"end turn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(keyName(c.key)) + " after " + std::to_string(c.held.size()) + " modifiers");
        // A new world for each case keeps held keys and consumed state from leaking into the next
        // one.
        Play play;
        // Modifiers go down before the key, since a chord is matched by what is held at the moment
        // of the press.
        for (Key modifier : c.held) {
            play.input.keyDown(modifier);
        }
        play.input.keyDown(c.key);
        EXPECT_EQ(play.frame(), c.expected);
    }
}

// Ctrl+S saves and takes S for itself. Letting go of Ctrl first leaves S physically down, and the
// map must not start to pan at that point. A fresh press of S gives the axis its key back.
TEST(Input, AMaskedOrConsumedKeyStaysOutOfTheAxesUntilItsRelease) {
    Play play;
    play.input.keyDown(Key::LeftCtrl);
    play.input.keyDown(Key::S);
    EXPECT_EQ(play.frame(), Journal{"save"});
    play.input.keyUp(Key::LeftCtrl);
    EXPECT_EQ(play.frame(), Journal{});
    play.input.keyUp(Key::S);
    play.input.keyDown(Key::S);
    EXPECT_EQ(play.frame(), Journal{"MoveForward=-1"});
}

// Opposite keys cancel and equal ones add up. W and Up make 1 + 1 = 2, while D and Left make 1 - 1
// = 0 and leave no entry.
TEST(Input, AxesSumTheScalesOfTheirHeldKeysEveryFrame) {
    Play play;
    play.input.keyDown(Key::W);
    play.input.keyDown(Key::Up);
    play.input.keyDown(Key::D);
    play.input.keyDown(Key::Left);
    EXPECT_EQ(play.frame(), (Journal{"cursor up", "MoveForward=2"}));
    // The chord fires once for the press, but the axis is read again in each frame for as long as
    // its keys are held.
    EXPECT_EQ(play.frame(), Journal{"MoveForward=2"});
    play.input.keyUp(Key::Left);
    play.input.keyDown(Key::S);
    // W + Up - S = 1, and with Left released D counts alone.
    EXPECT_EQ(play.frame(), (Journal{"MoveForward=1", "MoveRight=1"}));
    for (Key key : {Key::W, Key::Up, Key::D, Key::S}) {
        play.input.keyUp(key);
    }
    EXPECT_EQ(play.frame(), Journal{});
    // Pressed and released within one frame: never held when the axes are read.
    play.input.tap(Key::W);
    EXPECT_EQ(play.frame(), Journal{});
}

// A repeat runs the repeat binding once per event and adds nothing to the axis, which stays at 1
// after two repeats in one frame.
TEST(Input, RepeatsReachOnlyRepeatBindingsWhileTheKeyIsHeld) {
    Play play;
    play.input.keyDown(Key::Up);
    EXPECT_EQ(play.frame(), (Journal{"cursor up", "MoveForward=1"}));
    play.input.keyRepeat(Key::Up);
    play.input.keyRepeat(Key::Up);
    EXPECT_EQ(play.frame(), (Journal{"cursor up again", "cursor up again", "MoveForward=1"}));
    play.input.keyUp(Key::Up);
    // A repeat that arrives after the release is dropped, so a late one cannot bring the key back
    // to life.
    play.input.keyRepeat(Key::Up);
    EXPECT_EQ(play.frame(), Journal{});
}

TEST(Input, MouseButtonsAreKeysThatKnowWhereThePointerIs) {
    Play play;
    // No move has been fed yet, so this press has no position and records "select nowhere".
    play.input.buttonDown(Key::MouseLeft);
    play.input.buttonUp(Key::MouseLeft);
    play.input.mouseMove(100, 50);
    play.input.buttonDown(Key::MouseLeft);
    // Each press sees the pointer where it was at that press, not where the frame leaves it.
    play.input.mouseMove(300, 200);
    EXPECT_EQ(play.frame(), (Journal{"select nowhere", "select released", "select at 100,50"}));
    EXPECT_EQ(play.world.playerController()->mousePosition(), (Vector2{300, 200}));
    play.input.buttonUp(Key::MouseLeft);
    play.input.buttonDown(Key::MouseRight);
    EXPECT_EQ(play.frame(), (Journal{"select released", "drag"}));
    EXPECT_TRUE(play.world.playerController()->isKeyDown(Key::MouseRight));
}

// Turns within a frame add up, 1 + 2 = 3, and the sum starts from zero in the next frame. A wheel
// has no release, so without that reset the zoom would run on.
TEST(Input, TheWheelIsAnAxisOfOneFramesTurn) {
    Play play;
    play.input.wheel(1);
    play.input.wheel(2);
    EXPECT_EQ(play.frame(), Journal{"Zoom=3"});
    EXPECT_EQ(play.frame(), Journal{});
    play.input.wheel(-1);
    EXPECT_EQ(play.frame(), Journal{"Zoom=-1"});

    // A consuming wheel axis above the pawn's takes the turn from it.
    InputBindings overlay;
    Journal overlayJournal;
    overlay.bindAxis(names::Zoom,
                     [&](float value) { overlayJournal.push_back(std::to_string(static_cast<int>(value))); });
    // Pushed bindings go on top of the stack, above both the controller's and the pawn's.
    play.world.playerController()->pushInputBindings(overlay);
    play.input.wheel(4);
    EXPECT_EQ(play.frame(), Journal{});
    EXPECT_EQ(overlayJournal, Journal{"4"});
    // The overlay and its journal are locals that die before the world does, so the bindings come
    // off the stack while they still exist.
    play.world.playerController()->removeInputBindings(overlay);
}

// Goes through a hook that claims keys, a hook that claims pointer moves, and then the input modes
// that shut out one side. One world runs through all of it, so keys are released between the
// steps.
TEST(Input, TheInterfaceSeesEventsFirstButNeverKeepsAReleaseFromTheGame) {
    Play play;
    std::vector<InputEventKind> seen;
    play.world.setUiInputHook([&](const InputEvent& event) {
        seen.push_back(event.kind);
        // Claiming a press hides it from the game. Claiming a release must not, or W would stay
        // held and the pan would never stop.
        return event.key == Key::Space || event.kind == InputEventKind::KeyUp;
    });
    play.input.keyDown(Key::Space);
    play.input.keyDown(Key::W);
    EXPECT_EQ(play.frame(), Journal{"MoveForward=1"});
    play.input.keyUp(Key::W);
    EXPECT_EQ(play.frame(), Journal{});
    EXPECT_EQ(seen, (std::vector<InputEventKind>{InputEventKind::KeyDown, InputEventKind::KeyDown,
                                                 InputEventKind::KeyUp}));

    // The interface may take the pointer's moves; the game still learns where each press happened.
    play.world.setUiInputHook(
        [](const InputEvent& event) { return event.kind == InputEventKind::MouseMove; });
    play.world.feedInput(InputEvent::mouseMove({70, 80}));
    play.world.feedInput(InputEvent::keyDown(Key::MouseLeft));
    play.world.feedInput(InputEvent::mouseMove({10, 10}));
    // The press reports (70, 80) and not (10, 10), so a position is tracked in event order even
    // when the moves themselves are claimed.
    EXPECT_EQ(play.frame(), Journal{"select at 70,80"});
    play.world.feedInput(InputEvent::keyUp(Key::MouseLeft));
    EXPECT_EQ(play.frame(), Journal{"select released"});

    play.world.setInputMode({InputMode::UiOnly});
    // The hook installed last does not claim W. It is the mode alone that keeps the press from the
    // pan axis.
    play.input.keyDown(Key::W);
    EXPECT_EQ(play.frame(), Journal{});
    // Released before the mode changes, so that W is not still down when the game gets its input
    // back.
    play.input.keyUp(Key::W);
    play.world.setInputMode({InputMode::GameOnly});
    seen.clear();
    play.input.keyDown(Key::Space);
    EXPECT_EQ(play.frame(), Journal{"end turn"});
    EXPECT_TRUE(seen.empty());
}

// The gesture calls take only their amounts, so the position found in the event must come from the
// last mouse move.
TEST(Input, HeadlessTouchGesturesHappenWhereThePointerIs) {
    Play play;
    std::vector<InputEvent> seen;
    play.world.setUiInputHook([&](const InputEvent& event) {
        seen.push_back(event);
        return true;
    });
    play.input.mouseMove(30, 40);
    play.input.touchScroll(5, -6);
    play.input.touchMagnify(0.2);
    // The interface sees them in the world's next frame, in the order fed.
    play.frame();
    // Stops the test if an event is missing, as the lines below index into the list. Entry 0 is
    // the mouse move.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].gesture, TouchGesture::Scroll);
    EXPECT_EQ(seen[1].gestureDelta.x, 5);
    EXPECT_EQ(seen[1].gestureDelta.y, -6);
    ASSERT_TRUE(seen[1].position.has_value());
    EXPECT_EQ(seen[1].position->x, 30);
    EXPECT_EQ(seen[2].gesture, TouchGesture::Magnify);
    EXPECT_DOUBLE_EQ(seen[2].magnifyDelta, 0.2);
}

// Actors are numbered in the order they are spawned: the mode, then the controller, then the pawn.
// The casts check that the factories' own classes were used, and the pointers are compared in both
// directions.
TEST(GameMode, SpawnsTheControllerAndItsPossessedPawnBeforePlayBegins) {
    Play play;
    World& world = play.world;
    ASSERT_EQ(world.actorCount(), 3u);
    auto* mode = dynamic_cast<RecordingMode*>(&world.actorAt(0));
    auto* controller = dynamic_cast<RecordingController*>(&world.actorAt(1));
    auto* pawn = dynamic_cast<RecordingPawn*>(&world.actorAt(2));
    ASSERT_TRUE(mode && controller && pawn);
    EXPECT_EQ(world.gameMode(), mode);
    EXPECT_EQ(world.playerController(), controller);
    EXPECT_EQ(controller->pawn(), pawn);
    EXPECT_EQ(pawn->controller(), controller);
    EXPECT_TRUE(world.hasBegunPlay());

    // Without a controller the pawn's bindings are gone.
    controller->unpossess();
    EXPECT_EQ(pawn->inputBindings(), nullptr);
    play.input.keyDown(Key::Space);
    EXPECT_EQ(play.frame(), Journal{});
    controller->possess(*pawn);
    // Space went down while there was no pawn and is still held, so it is released first to make
    // the next event a new press.
    play.input.keyUp(Key::Space);
    play.input.keyDown(Key::Space);
    EXPECT_EQ(play.frame(), Journal{"end turn"});
}

// Covers a factory that runs but returns null and one that is not set at all. In both cases
// spawning a player must still give a controller with a pawn. No play is started here, so the mode
// is asked directly.
TEST(GameMode, AFactoryThatMakesNothingGetsThePlainClasses) {
    World world;
    auto& mode = world.spawnActor<GameMode>();
    mode.setPawnFactory([] { return std::unique_ptr<Pawn>(); });
    mode.setPlayerControllerFactory(nullptr);
    PlayerController& controller = mode.spawnPlayer();
    EXPECT_EQ(world.playerController(), &controller);
    ASSERT_EQ(world.actorCount(), 3u);
    EXPECT_EQ(controller.pawn(), dynamic_cast<Pawn*>(&world.actorAt(2)));
    // The comparison above would also hold if both sides were null, so this line makes sure there
    // is a pawn.
    EXPECT_NE(controller.pawn(), nullptr);
}

} // namespace
} // namespace tavro::platform
