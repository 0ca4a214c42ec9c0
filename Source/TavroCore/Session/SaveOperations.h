#pragma once

#include "Session/ReplayRecord.h"
#include "Session/SaveFile.h"
#include "Session/SessionRecords.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavro {

// What the game hands to capture besides the campaign.
struct SaveRequest {
    std::string name;
    std::string title;
    std::uint64_t creationTime = 0;    // seconds since 1970-01-01 UTC
    std::vector<std::uint8_t> payload; // the game's own block, at most 1 MiB
};

// Asked before every replayed command and once at the end; false cancels the load.
using LoadProgressCallback = bool (*)(void* context, std::uint64_t completed, std::uint64_t total);

// Reads the whole image, as a write checks it before it commits; replays nothing. The metadata is written
// only on code 0.
SessionStatus probeSave(std::span<const std::uint8_t> image, SaveMetadata& out);
// The same answer from a file's first bytes and its size alone (readSaveHead), for the saved-games list.
SessionStatus probeSaveHead(std::span<const std::uint8_t> head, std::uint64_t fileSize, SaveMetadata& out);

// Replays an older save against its own turn boundary hashes and, when they all hold, migrates the
// contents and the record to the current versions. False when cancelled, with both unchanged; throws
// SerializationError when the history does not hold.
bool verifyRetainedHistory(SaveContents& contents, ReplayRecord& record, LoadProgressCallback progress,
                           void* context);

} // namespace tavro
