/*
 * Turns key events and held keys into calls of the handlers bound in a stack of input components.
 * A press is judged once by decideReach, and the resulting Reach is kept in pressed_ under its
 * key; repeats, the release and dispatchAxes read that record instead of judging again. The key
 * state in down_ is kept apart from it and supplies the modifiers, so a key has to be noted before
 * its event is built and dispatched. Handlers are gathered first and run last, when no iterator
 * into the bindings or into pressed_ is in use any more.
 */
#include "Platform/World/InputRouter.h"

#include <algorithm>
#include <utility>

namespace tavro::platform {
namespace {

// Exact match: a chord of Ctrl+S does not apply while Ctrl and Shift are both held.
bool chordApplies(const KeyChord& chord, Key key, Modifiers held) {
    return chord.key == key && chord.modifiers == held;
}

// Subset match: Ctrl+S still applies with Ctrl and Shift held, unless a more specific chord masks
// it.
bool mappedChordApplies(const KeyChord& chord, Key key, Modifiers held) {
    return chord.key == key && chord.modifiers.isWithin(held);
}

bool boundChordApplies(const InputBindings::ChordBinding& binding, Key key, Modifiers held) {
    return binding.exactModifiers ? chordApplies(binding.chord, key, held)
                                  : mappedChordApplies(binding.chord, key, held);
}

// The wheel is left out because it has no press to record; dispatchAxes works out its reach
// separately.
bool axisKeyApplies(const AxisKey& axisKey, Key key) {
    return axisKey.key == key && key != Key::MouseWheel;
}

std::size_t indexOf(Key key) {
    return static_cast<std::size_t>(key);
}

} // namespace

// Only a strictly larger applied set masks. With none and Ctrl applied, none is masked and Ctrl is
// not. With Ctrl and Shift applied as separate sets, neither contains the other, so both survive.
bool InputRouter::Reach::masks(Modifiers modifiers) const {
    return std::any_of(appliedSets.begin(), appliedSets.end(),
                       [&](Modifiers applied) { return modifiers.isStrictlyWithin(applied); });
}

// Compares addresses without dereferencing them; the bindings themselves are read through the
// stack of the current call.
bool InputRouter::Reach::reaches(const InputBindings* component) const {
    return std::find(components.begin(), components.end(), component) != components.end();
}

void InputRouter::noteKeyDown(Key key) {
    // down_ has Key::Count elements, so Count and anything above it would index past the end.
    if (key < Key::Count) {
        down_[indexOf(key)] = true;
    }
}

void InputRouter::noteKeyUp(Key key) {
    if (key < Key::Count) {
        down_[indexOf(key)] = false;
    }
}

bool InputRouter::isKeyDown(Key key) const {
    return key < Key::Count && down_[indexOf(key)];
}

// Either side is enough: letting go of the left Ctrl while the right one is down keeps ctrl in the
// set.
Modifiers InputRouter::heldModifiers() const {
    Modifiers held;
    if (isKeyDown(Key::LeftCtrl) || isKeyDown(Key::RightCtrl)) {
        held = held | Modifiers::ctrl();
    }
    if (isKeyDown(Key::LeftShift) || isKeyDown(Key::RightShift)) {
        held = held | Modifiers::shift();
    }
    if (isKeyDown(Key::LeftAlt) || isKeyDown(Key::RightAlt)) {
        held = held | Modifiers::alt();
    }
    if (isKeyDown(Key::LeftCmd) || isKeyDown(Key::RightCmd)) {
        held = held | Modifiers::cmd();
    }
    return held;
}

// Works in two passes, since masking has to be known for the whole stack before consumption is
// decided. With Ctrl+S held, a plain S in the top component is masked by a Ctrl+S further down; it
// then consumes nothing and the walk goes on to the lower component.
InputRouter::Reach InputRouter::decideReach(Stack stack, const KeyMap& keys, Key key, Modifiers held) {
    Reach reach;
    reach.pressModifiers = held;
    auto noteApplied = [&](Modifiers modifiers) {
        if (std::find(reach.appliedSets.begin(), reach.appliedSets.end(), modifiers) ==
            reach.appliedSets.end()) {
            reach.appliedSets.push_back(modifiers);
        }
    };
    for (const InputBindings* component : stack) {
        for (const auto& binding : component->chords()) {
            if (boundChordApplies(binding, key, held)) {
                noteApplied(binding.chord.modifiers);
            }
        }
        for (const auto& binding : component->actions()) {
            for (const KeyChord& chord : keys.actionKeys(binding.action)) {
                if (mappedChordApplies(chord, key, held)) {
                    noteApplied(chord.modifiers);
                }
            }
        }
        for (const auto& binding : component->axes()) {
            for (const AxisKey& axisKey : keys.axisKeys(binding.axis)) {
                if (axisKeyApplies(axisKey, key)) {
                    // An axis key names no modifiers, so it counts as the empty set: a Ctrl+W
                    // chord that applies keeps W from driving its axis during that press.
                    noteApplied(Modifiers::none());
                }
            }
        }
    }
    for (const InputBindings* component : stack) {
        // Added before the consumption test, so the component that takes the key is itself
        // reached, with its other bindings.
        reach.components.push_back(component);
        bool consumed = false;
        for (const auto& binding : component->chords()) {
            // The event type of the binding is not looked at: a consuming binding for the release
            // alone stops the key at the press too.
            consumed = consumed || (binding.consumesInput && boundChordApplies(binding, key, held) &&
                                    !reach.masks(binding.chord.modifiers));
        }
        for (const auto& binding : component->actions()) {
            for (const KeyChord& chord : keys.actionKeys(binding.action)) {
                consumed = consumed || (binding.consumesInput && mappedChordApplies(chord, key, held) &&
                                        !reach.masks(chord.modifiers));
            }
        }
        for (const auto& binding : component->axes()) {
            for (const AxisKey& axisKey : keys.axisKeys(binding.axis)) {
                consumed = consumed || (binding.consumesInput && axisKeyApplies(axisKey, key) &&
                                        !reach.masks(Modifiers::none()));
            }
        }
        if (consumed) {
            reach.consumed = true;
            break;
        }
    }
    return reach;
}

void InputRouter::collectHandlers(const InputBindings& component, const KeyMap& keys, Key key,
                                  KeyEventType type, const Reach& reach,
                                  std::vector<InputHandler>& handlers) {
    // The modifiers of the press, not of the current event: when Ctrl goes up before S, the
    // release of S still finds the Ctrl+S binding.
    const Modifiers held = reach.pressModifiers;
    for (const auto& binding : component.chords()) {
        if (binding.type == type && boundChordApplies(binding, key, held) &&
            !reach.masks(binding.chord.modifiers)) {
            handlers.push_back(binding.handler);
        }
    }
    for (const auto& binding : component.actions()) {
        if (binding.type != type) {
            continue;
        }
        for (const KeyChord& chord : keys.actionKeys(binding.action)) {
            if (mappedChordApplies(chord, key, held) && !reach.masks(chord.modifiers)) {
                handlers.push_back(binding.handler);
                // One call per action binding, even if several of its chords match, such as Ctrl+S
                // and Shift+S with both modifiers held.
                break;
            }
        }
    }
}

bool InputRouter::dispatch(Stack stack, const KeyMap& keys, const KeyInput& input) {
    std::vector<InputHandler> handlers;
    bool consumed = false;
    if (input.type == KeyEventType::Pressed) {
        Reach reach = decideReach(stack, keys, input.key, input.modifiers);
        for (const InputBindings* component : stack) {
            if (reach.reaches(component)) {
                collectHandlers(*component, keys, input.key, input.type, reach, handlers);
            }
        }
        consumed = reach.consumed;
        // Replaces a record left by an earlier press of the same key. It is stored before the
        // handlers run, so a releaseAll called by one of them drops this press as well.
        pressed_[input.key] = std::move(reach);
    } else {
        const auto found = pressed_.find(input.key);
        // A repeat or release without a recorded press, as after releaseAll, reaches nothing and
        // is not taken.
        if (found == pressed_.end()) {
            return false;
        }
        // The current stack sets the order, and the record filters it: a component pushed since
        // the press gets no part of it, and one removed since then is skipped.
        for (const InputBindings* component : stack) {
            if (found->second.reaches(component)) {
                collectHandlers(*component, keys, input.key, input.type, found->second, handlers);
            }
        }
        // Read before the erase below, which invalidates the iterator.
        consumed = found->second.consumed;
        if (input.type == KeyEventType::Released) {
            pressed_.erase(found);
        }
    }
    // Copies: a handler may change the bindings it was found in.
    for (const InputHandler& handler : handlers) {
        if (handler) {
            handler();
        }
    }
    // The consumed flag holds for the whole press, so a release counts as taken even when only a
    // press binding exists.
    return consumed || !handlers.empty();
}

void InputRouter::dispatchAxes(Stack stack, const KeyMap& keys) {
    // The wheel reaches the components down to the first that takes it with a consuming axis.
    std::size_t wheelDepth = stack.size();
    // The stack size stands for "no consumer", which lets the wheel through to all. With three
    // components and a consuming wheel axis at index 1, indices 0 and 1 get the notches and index
    // 2 does not.
    for (std::size_t i = 0; i < stack.size() && wheelDepth == stack.size(); ++i) {
        for (const auto& binding : stack[i]->axes()) {
            const auto axisKeys = keys.axisKeys(binding.axis);
            if (binding.consumesInput &&
                std::any_of(axisKeys.begin(), axisKeys.end(),
                            [](const AxisKey& axisKey) { return axisKey.key == Key::MouseWheel; })) {
                wheelDepth = i;
            }
        }
    }
    std::vector<std::pair<AxisHandler, float>> calls;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        const InputBindings* component = stack[i];
        for (const auto& binding : component->axes()) {
            double value = 0.0;
            for (const AxisKey& axisKey : keys.axisKeys(binding.axis)) {
                if (axisKey.key == Key::MouseWheel) {
                    if (i <= wheelDepth) {
                        value += axisKey.scale * wheelNotches_;
                    }
                    continue;
                }
                // The key must be down and also have a recorded press that reaches this component.
                // Scales add up, so two held keys with scales 1 and -1 give 0.
                const auto found = pressed_.find(axisKey.key);
                if (found != pressed_.end() && isKeyDown(axisKey.key) && found->second.reaches(component) &&
                    !found->second.masks(Modifiers::none())) {
                    value += axisKey.scale;
                }
            }
            // Queued even at 0, which is how a handler learns that its axis has come to rest.
            calls.emplace_back(binding.handler, static_cast<float>(value));
        }
    }
    // Reset before the handlers run, so notches added by one of them count for the next call.
    wheelNotches_ = 0.0;
    for (const auto& [handler, value] : calls) {
        if (handler) {
            handler(value);
        }
    }
}

// No release handlers run. A key still physically held stays without effect, repeats included,
// until it is pressed anew.
void InputRouter::releaseAll() {
    pressed_.clear();
    down_.fill(false);
    wheelNotches_ = 0.0;
}

} // namespace tavro::platform
