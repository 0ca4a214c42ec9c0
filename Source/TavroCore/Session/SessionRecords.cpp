/*
 * Builds the fixed-size status and verdict records, cutting each text to its buffer without
 * splitting a UTF-8 character.
 */
#include "Session/SessionRecords.h"

#include <algorithm>

namespace tavro {
namespace {

bool isContinuationByte(char c) {
    // UTF-8 continuation bytes have 10 as their top two bits: 0xA9 & 0xC0 gives 0x80, while a lead
    // byte such as 0xC3 gives 0xC0.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Does not check the size, so callers must cut the text to the buffer first.
template <std::size_t Bytes> std::uint16_t copyInto(std::array<char, Bytes>& buffer, std::string_view text) {
    std::copy(text.begin(), text.end(), buffer.begin());
    return static_cast<std::uint16_t>(text.size());
}

} // namespace

std::string_view cutOnCharacterBoundary(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    // Indexes the first byte left out, which exists because the text is longer than maxBytes.
    std::size_t end = maxBytes;
    // Step back over the continuation bytes of the character the cut would split.
    while (end > 0 && isContinuationByte(text[end])) {
        --end;
    }
    return text.substr(0, end);
}

SessionStatus SessionStatus::make(std::uint8_t code, std::string_view text) {
    SessionStatus status;
    status.code = code;
    status.length = copyInto(status.message, cutOnCharacterBoundary(text, kMostTextBytes));
    return status;
}

CommandVerdict CommandVerdict::accepted(std::uint64_t value) {
    CommandVerdict verdict;
    verdict.value = value;
    return verdict;
}

CommandVerdict CommandVerdict::refused(const CommandRejection& rejection) {
    CommandVerdict verdict;
    verdict.rejected = 1;
    verdict.code = static_cast<std::uint8_t>(rejection.reason + 1);
    verdict.length = copyInto(verdict.message, cutOnCharacterBoundary(rejection.message, kMessageBytes));
    return verdict;
}

} // namespace tavro
