#pragma once

#include "Platform/World/InputKeys.h"

#include <bit>
#include <cstdint>

namespace tavro::platform {

// The modifier keys held with a key, left and right alike.
class Modifiers {
public:
    constexpr Modifiers() = default;
    static constexpr Modifiers none() { return {}; }
    static constexpr Modifiers ctrl() { return Modifiers(kCtrl); }
    static constexpr Modifiers shift() { return Modifiers(kShift); }
    static constexpr Modifiers alt() { return Modifiers(kAlt); }
    static constexpr Modifiers cmd() { return Modifiers(kCmd); }

    constexpr Modifiers operator|(Modifiers other) const { return Modifiers(bits_ | other.bits_); }
    constexpr bool operator==(const Modifiers&) const = default;
    constexpr bool hasCtrl() const { return (bits_ & kCtrl) != 0; }
    constexpr bool hasShift() const { return (bits_ & kShift) != 0; }
    constexpr bool hasAlt() const { return (bits_ & kAlt) != 0; }
    constexpr bool hasCmd() const { return (bits_ & kCmd) != 0; }
    constexpr bool isEmpty() const { return bits_ == 0; }
    // Every modifier of this set is in the other.
    constexpr bool isWithin(Modifiers other) const { return (bits_ & ~other.bits_) == 0; }
    constexpr bool isStrictlyWithin(Modifiers other) const { return isWithin(other) && bits_ != other.bits_; }
    constexpr int count() const { return std::popcount(bits_); }

private:
    static constexpr std::uint8_t kCtrl = 1;
    static constexpr std::uint8_t kShift = 2;
    static constexpr std::uint8_t kAlt = 4;
    static constexpr std::uint8_t kCmd = 8;
    constexpr explicit Modifiers(std::uint32_t bits) : bits_(static_cast<std::uint8_t>(bits)) {}

    std::uint8_t bits_ = 0;
};

// A key with the modifiers that go with it. Bound directly, a chord needs exactly its modifiers down (the
// others up); as a key of a key map action it needs its modifiers and does not mind others. Either way a
// chord that needs more of the modifiers held masks one that needs fewer, for that press.
struct KeyChord {
    Key key = Key::None;
    Modifiers modifiers;

    constexpr bool operator==(const KeyChord&) const = default;
};

} // namespace tavro::platform
