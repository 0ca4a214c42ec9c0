#pragma once

#include "Platform/Base/Failure.h"

#include <array>
#include <cstdint>
#include <string>

namespace tavro::platform {

// 128 random bits from the operating system, for names that must not repeat (named saves).
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    // The 32 lower-case hexadecimal digits.
    std::string toLowerHex() const;
    bool isZero() const;
    friend bool operator==(const Guid&, const Guid&) = default;
};

Outcome<Guid> newGuid();

} // namespace tavro::platform
