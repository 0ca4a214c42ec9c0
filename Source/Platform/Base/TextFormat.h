#pragma once

#include "Platform/Base/Failure.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tavro::platform {

// A format pattern is always written in the program: the constructor runs at compile time, so a player's
// text can never become a pattern. It takes the printf conversions %s, %d, %i, %u, %x, %X, %f and %%
// with the flags + - 0 and space, a width, a precision, and the lengths l and ll.
class FormatPattern {
public:
    consteval FormatPattern(const char* text) : text_(text) {}
    constexpr std::string_view text() const { return text_; }

private:
    std::string_view text_;
};

// One argument with the type the pattern must ask for: 32-bit integers for %d and %u, 64-bit ones for
// %lld and %llu (%ld and %lu too, since long has 64 bits here), doubles for %f, text for %s.
class FormatArgument {
public:
    enum class Kind : std::uint8_t { Text, Signed32, Signed64, Unsigned32, Unsigned64, Real };

    FormatArgument(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArgument(const char* text) : kind_(Kind::Text), text_(text) {}
    FormatArgument(const std::string& text) : kind_(Kind::Text), text_(text) {}
    FormatArgument(double value) : kind_(Kind::Real), real_(value) {}
    template <std::signed_integral Integer>
    requires(!std::same_as<Integer, char> && !std::same_as<Integer, signed char>)
        FormatArgument(Integer value)
        : kind_(sizeof(Integer) <= 4 ? Kind::Signed32 : Kind::Signed64), signed_(value) {}
    template <std::unsigned_integral Integer>
    requires(!std::same_as<Integer, bool> && !std::same_as<Integer, char8_t> &&
             !std::same_as<Integer, unsigned char>) FormatArgument(Integer value)
        : kind_(sizeof(Integer) <= 4 ? Kind::Unsigned32 : Kind::Unsigned64), unsigned_(value) {}

    Kind kind() const { return kind_; }
    std::string_view text() const { return text_; }
    std::int64_t signedValue() const { return signed_; }
    std::uint64_t unsignedValue() const { return unsigned_; }
    double realValue() const { return real_; }

private:
    Kind kind_;
    std::string_view text_;
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_ = 0;
    double real_ = 0;
};

// The text, or a failure naming the first conversion whose argument is missing, extra or of another type.
Outcome<std::string> formatText(FormatPattern pattern, std::initializer_list<FormatArgument> arguments);

} // namespace tavro::platform
