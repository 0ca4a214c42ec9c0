/*
 * Guards list reading by comparing a count with the bytes left, so callers can reserve memory once
 * the check has passed.
 */
#include "Codec/ListCount.h"

#include "Codec/StateRefusal.h"
#include "Foundation/CanonicalReader.h"

#include <string>

namespace tavro {

void requireRoomForList(const CanonicalReader& reader, std::uint64_t count, std::uint64_t smallestRecord,
                        std::string_view truncationMessage, CountInMessage countInMessage) {
    // Division avoids the overflow that count * smallestRecord could hit, and smallestRecord must
    // not be 0. With 100 bytes left and 12-byte records, 8 passes and 9 is refused.
    if (count <= reader.remaining() / smallestRecord) {
        return;
    }
    std::string message(truncationMessage);
    if (countInMessage == CountInMessage::Named) {
        message += ' ';
        message += std::to_string(count);
    }
    refuseState(message);
}

std::uint64_t readListCount(CanonicalReader& reader, std::string_view countLabel,
                            std::uint64_t smallestRecord, std::string_view truncationMessage,
                            CountInMessage countInMessage) {
    const std::uint64_t count = reader.readU64(countLabel);
    // Checked after the count is read, so its own bytes no longer count as room.
    requireRoomForList(reader, count, smallestRecord, truncationMessage, countInMessage);
    return count;
}

} // namespace tavro
