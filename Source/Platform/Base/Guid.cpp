/*
 * Draws identifiers from the kernel's random source and writes them as lower-case hex, the high
 * half of each byte first, so 0x3A gives "3a".
 */
#include "Platform/Base/Guid.h"

#include <cerrno>
#include <sys/random.h>

namespace tavro::platform {

std::string Guid::toLowerHex() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (const std::uint8_t byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

bool Guid::isZero() const {
    for (const std::uint8_t byte : bytes) {
        if (byte != 0) {
            return false;
        }
    }
    return true;
}

Outcome<Guid> newGuid() {
    Guid guid;
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
    // carries on after the bytes already filled.
    while (filled < guid.bytes.size()) {
        const ssize_t got = getrandom(guid.bytes.data() + filled, guid.bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return systemFailure(errno, "getrandom", "the system's random source");
        }
        filled += static_cast<std::size_t>(got);
    }
    // The bytes stay as drawn: no version or variant bits are set.
    return guid;
}

} // namespace tavro::platform
