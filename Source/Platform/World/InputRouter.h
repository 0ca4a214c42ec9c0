#pragma once

#include "Platform/World/InputBindings.h"
#include "Platform/World/KeyMap.h"

#include <array>
#include <map>
#include <span>
#include <vector>

namespace tavro::platform {

// Carries key events and held keys to a stack of input components (top first), through a key map.
//
// A press decides, once, what the key reaches until its release: the components from the top down to the
// first one in which a consuming binding takes the key, and only the bindings that no more specific chord
// masks (a chord that needs more of the held modifiers masks one that needs fewer). Repeats and the release
// go to the same bindings; a held key adds its scale to the axes it reaches, every frame.
class InputRouter {
public:
    using Stack = std::span<InputBindings* const>;

    // The keys as the machine holds them, whether or not a binding saw them.
    void noteKeyDown(Key key);
    void noteKeyUp(Key key);
    bool isKeyDown(Key key) const;
    Modifiers heldModifiers() const;

    // Runs the bindings the event reaches, after deciding which; true when one ran or took the key.
    bool dispatch(Stack stack, const KeyMap& keys, const KeyInput& input);
    void addWheel(double notches) { wheelNotches_ += notches; }
    // Every axis binding of the stack with this frame's value; the wheel's turn then starts again at 0.
    void dispatchAxes(Stack stack, const KeyMap& keys);
    // Forgets every press, as when the window loses the keyboard.
    void releaseAll();

private:
    struct Reach {
        Modifiers pressModifiers;
        // The modifier sets of every binding the press applied to.
        std::vector<Modifiers> appliedSets;
        std::vector<const InputBindings*> components;
        bool consumed = false;

        bool masks(Modifiers modifiers) const;
        bool reaches(const InputBindings* component) const;
    };

    static Reach decideReach(Stack stack, const KeyMap& keys, Key key, Modifiers held);
    static void collectHandlers(const InputBindings& component, const KeyMap& keys, Key key,
                                KeyEventType type, const Reach& reach, std::vector<InputHandler>& handlers);

    std::array<bool, static_cast<std::size_t>(Key::Count)> down_{};
    std::map<Key, Reach> pressed_;
    double wheelNotches_ = 0.0;
};

} // namespace tavro::platform
