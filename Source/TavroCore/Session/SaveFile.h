#pragma once

#include "Commands/CommandStreamVersions.h"
#include "Rules/MatchRules.h"
#include "Session/SessionRecords.h"
#include "State/SimulationState.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavro {

// What a save says about itself: the texts the saved-games list shows, and the campaign it holds.
struct SaveMetadata {
    std::string name;
    std::string title;
    std::uint64_t creationTime = 0; // seconds since 1970-01-01 UTC
    std::uint64_t seed = 0;
    std::uint64_t turn = 0;
    std::uint64_t stateHash = 0;
    std::uint64_t commandCount = 0;
    std::uint64_t player = 0;
    std::uint8_t civilization = 0;
    std::uint8_t difficulty = 0;
    std::uint8_t worldMap = 0;
    bool continuation = false;
    MatchRules rules;

    friend bool operator==(const SaveMetadata&, const SaveMetadata&) = default;
};

// A save as its reader found it; neither block has been decoded.
struct SaveContents {
    SaveMetadata metadata;
    std::vector<std::uint8_t> stateBlock;
    std::vector<std::uint8_t> replayBlock;
    std::vector<std::uint8_t> payloadBlock;
    std::uint32_t stateVersion = 0;
    std::uint32_t commandVersion = 0;
};

// A save of a version this build does not know. It carries nothing: callers answer it with their own
// sentence.
struct UnsupportedSave {};

inline constexpr std::uint32_t kSaveFileVersion = 1;
// The writer's pair: the newest state and command stream versions.
inline constexpr std::uint32_t kSavedStateVersion = kNewestStateVersion;
inline constexpr std::uint32_t kSavedCommandVersion = kCurrentCommandStreamVersion;

inline constexpr std::uint64_t kSmallestSaveBytes = 40;
inline constexpr std::uint64_t kLargestSaveBytes = 268435456;
inline constexpr std::uint64_t kLargestSaveBlockBytes = kLargestSaveBytes;
inline constexpr std::uint64_t kLargestSavePayloadBytes = 1048576;
// Room kept for the header when the three blocks are summed.
inline constexpr std::uint64_t kSaveHeaderAllowance = 1024;
inline constexpr std::uint64_t kLargestSaveTextBytes = 256;
inline constexpr std::uint64_t kMostSavedCommands = 1000000;

// A state and command version that a save may pair; older pairs may limit the campaign's revision to
// what their state version could hold.
struct SaveVersionPair {
    std::uint32_t stateVersion;
    std::uint32_t commandVersion;
    bool revisionLimitedByStateVersion;
};
inline constexpr SaveVersionPair kAcceptedSaveVersionPairs[] = {
    {43, 38, false}, {31, 25, true},  {32, 26, true},  {33, 27, true},  {34, 28, true},
    {35, 29, true},  {36, 30, true},  {37, 31, false}, {38, 32, false}, {39, 33, false},
    {40, 34, false}, {40, 35, false}, {41, 36, false}, {42, 37, false},
};

bool isCurrentSaveVersionPair(std::uint32_t stateVersion, std::uint32_t commandVersion);

// Code 0 with out replaced by the file's bytes, or a refusal with out untouched. Never throws.
SessionStatus writeSave(const SaveMetadata& metadata, std::span<const std::uint8_t> stateBytes,
                        std::span<const std::uint8_t> replayBytes, std::span<const std::uint8_t> payload,
                        std::vector<std::uint8_t>& out);

// Checks framing, versions, metadata, sizes, checksum and the state block's hash; decodes neither block.
// Throws UnsupportedSave or SerializationError.
SaveContents readSaveHeader(std::span<const std::uint8_t> bytes);

// The leading bytes that hold a save's framing and metadata at their longest, with the state block's length:
// the signature, four versions, both texts, the fixed fields and one block length.
inline constexpr std::uint64_t kLargestSaveHeadBytes = 8 + 4 * 4 + 2 * (4 + kLargestSaveTextBytes) + 61 + 8;

// The framing and metadata read from a file's first bytes (up to kLargestSaveHeadBytes of them) and held
// against the file's whole size; the blocks and the checksum are left to the verified load, so a listing
// never reads a whole file. Throws UnsupportedSave or SerializationError.
SaveMetadata readSaveHead(std::span<const std::uint8_t> head, std::uint64_t fileSize);

} // namespace tavro
