#pragma once

#include "Platform/World/KeyChord.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::platform {

enum class KeyEventType : unsigned char {
    Pressed,
    Released,
    // The system repeating a held key.
    Repeat,
};

// A key event as the bindings see it, with the modifiers held at that moment.
struct KeyInput {
    Key key = Key::None;
    KeyEventType type = KeyEventType::Pressed;
    Modifiers modifiers;
};

using InputHandler = std::function<void()>;
// Called every frame with the summed scales of the axis's held keys (0 when none is held).
using AxisHandler = std::function<void(float value)>;

// One input component: what its owner does with named actions, named axes and chords. Components stand
// on a stack; a binding that consumes its key keeps that key from the components below (for the whole
// press, to its release). Bindings in the same component all run.
class InputBindings {
public:
    struct ActionBinding {
        std::string action;
        KeyEventType type;
        InputHandler handler;
        bool consumesInput;
    };
    struct AxisBinding {
        std::string axis;
        AxisHandler handler;
        bool consumesInput;
    };
    struct ChordBinding {
        KeyChord chord;
        KeyEventType type;
        InputHandler handler;
        bool consumesInput;
        // Exactly the chord's modifiers down; otherwise at least them, as a key map's key.
        bool exactModifiers = true;
    };

    void bindAction(std::string_view action, KeyEventType type, InputHandler handler,
                    bool consumesInput = true) {
        actions_.push_back({std::string(action), type, std::move(handler), consumesInput});
    }
    void bindAxis(std::string_view axis, AxisHandler handler, bool consumesInput = true) {
        axes_.push_back({std::string(axis), std::move(handler), consumesInput});
    }
    // The chord needs exactly its modifiers down.
    void bindChord(KeyChord chord, KeyEventType type, InputHandler handler, bool consumesInput = true) {
        chords_.push_back({chord, type, std::move(handler), consumesInput, true});
    }
    // The chord needs its modifiers down and does not mind others, as a key map's key.
    void bindKey(KeyChord chord, KeyEventType type, InputHandler handler, bool consumesInput = true) {
        chords_.push_back({chord, type, std::move(handler), consumesInput, false});
    }
    void clear() {
        actions_.clear();
        axes_.clear();
        chords_.clear();
    }

    const std::vector<ActionBinding>& actions() const { return actions_; }
    const std::vector<AxisBinding>& axes() const { return axes_; }
    const std::vector<ChordBinding>& chords() const { return chords_; }

private:
    std::vector<ActionBinding> actions_;
    std::vector<AxisBinding> axes_;
    std::vector<ChordBinding> chords_;
};

} // namespace tavro::platform
