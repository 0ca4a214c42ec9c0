#pragma once

#include <cstdint>
#include <string_view>

namespace tavro {

class CanonicalReader;

// Whether a list's truncation message ends with the count it refuses.
enum class CountInMessage : std::uint8_t { Named, Omitted };

// Refuses a count whose records, at their smallest, could not fit in the bytes left; nothing is reserved
// before this holds.
void requireRoomForList(const CanonicalReader& reader, std::uint64_t count, std::uint64_t smallestRecord,
                        std::string_view truncationMessage, CountInMessage countInMessage);

// Reads a list's u64 count and checks its room.
std::uint64_t readListCount(CanonicalReader& reader, std::string_view countLabel,
                            std::uint64_t smallestRecord, std::string_view truncationMessage,
                            CountInMessage countInMessage);

} // namespace tavro
